#ifndef DESKTOPSCALING_H
#define DESKTOPSCALING_H

// Makes the windows follow the desktop's scaling, 125 %, 150 % or 200 % as
// much as 100 %: the toolkit then lays them out in units of 1/96 inch and
// draws those units as large as the desktop's dpi asks, the icons from their
// large pictures. Without it, Qt 5 scales only the fonts, and the forms,
// which are laid out in pixels, stay as small as at 100 %.
//
// Must run before the application object is made, which reads these
// settings once. A user turns the scaling off with
// QT_ENABLE_HIGHDPI_SCALING=0.
void enableDesktopScaling();

#endif // DESKTOPSCALING_H
