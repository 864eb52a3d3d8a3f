// The yardstick: the smallest Qt Widgets window, at the same place and size.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QLabel window("Trovaradici");
    window.setGeometry(216, 5, 634, 393);
    window.show();
    return QApplication::exec();
}
