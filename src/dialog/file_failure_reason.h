// The cause of a failed load or save, as the dialog tells it to the person at the screen.
#ifndef MP2M_FILE_FAILURE_REASON_H
#define MP2M_FILE_FAILURE_REASON_H

#include <QString>

#include <cstdint>

// A translated sentence for a ConfigIoStatus of the config store; empty for none known.
QString fileFailureReason(int32_t status);

#endif
