// The dialog's 32 x 32 button icons and the small arrows of the tool box and spin boxes.
#ifndef MP2M_ARTWORK_BUTTON_ICONS_H
#define MP2M_ARTWORK_BUTTON_ICONS_H

#include <QImage>

QImage okIcon();
QImage cancelIcon();
QImage loadIcon();
QImage saveIcon();
QImage restoreIcon();
// The window icon, 32 x 32: three streams of packets woven into one.
QImage applicationIcon();

QImage sectionExpandedArrow();  // 12 x 8, pointing down
QImage sectionCollapsedArrow(); // 8 x 12, pointing right
QImage spinDownArrow();         // 7 x 7, pointing down
QImage spinUpArrow();           // 7 x 7, pointing up
QImage comboDownArrow();        // 9 x 7, pointing down

#endif
