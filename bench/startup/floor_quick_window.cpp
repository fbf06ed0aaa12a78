// The floor of the start-up benchmark: the least a Qt Quick program does to show something, a window with
// one line of text, started the same way as the app.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "Window { width: 390; height: 844; visible: true\n"
                                      "    Text { anchors.centerIn: parent; text: \"Pinloom\" } }\n"));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
