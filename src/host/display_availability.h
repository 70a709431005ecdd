// Whether a Qt application can be created in this process without Qt aborting it.
#ifndef MP2M_DISPLAY_AVAILABILITY_H
#define MP2M_DISPLAY_AVAILABILITY_H

bool displayAvailable();

#endif
