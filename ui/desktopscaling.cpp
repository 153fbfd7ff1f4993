#include "desktopscaling.h"

#include <QGuiApplication>

void enableDesktopScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // The desktop's own factor as it is: rounded, 125 % and 150 % would draw
    // the windows at 100 % and 200 %.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
