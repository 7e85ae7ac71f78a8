#include <QApplication>

#include "clockwindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    velmora::ClockWindow window;
    window.show();
    return app.exec();
}
