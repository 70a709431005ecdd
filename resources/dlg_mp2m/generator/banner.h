// The dialog's title banner.
#ifndef MP2M_ARTWORK_BANNER_H
#define MP2M_ARTWORK_BANNER_H

#include <QImage>

QImage titleBanner();

#endif
