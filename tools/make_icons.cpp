// Scales the logo to the sizes of the hicolor icon theme: make_icons LOGO ROOT SIZE...
// writes ROOT/NxN/apps/tavlo-app.png for each size N.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons LOGO ROOT SIZE...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        int px = QString::fromLocal8Bit(argv[i]).toInt();
        if (px <= 0) {
            std::fprintf(stderr, "bad size %s\n", argv[i]);
            return 2;
        }
        QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(px);
        QImage icon = logo.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(dir) || !icon.save(dir + "/tavlo-app.png", "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
