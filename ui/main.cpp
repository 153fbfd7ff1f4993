/*
 * Sets desktop scaling, then runs the main window in the application's event loop.
 */
#include "desktopscaling.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    enableDesktopScaling();
    QApplication app(argc, argv);
    MainWindow window;
    window.show();
    return app.exec();
}
