// The reason kept for cfgLastStatus.
#ifndef MP2M_CONFIG_STATUS_H
#define MP2M_CONFIG_STATUS_H

#include "config_document.h"

void setConfigStatus(ConfigIoStatus status);
// The status for an errno value of a failed open, stat or access.
ConfigIoStatus statusOfErrno(int error);

#endif
