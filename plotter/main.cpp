/*
 * Starts the Qt application with one plot window and runs its event loop until it closes.
 */
#include "plotwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    zorvane::PlotWindow window;
    window.show();
    return app.exec();
}
