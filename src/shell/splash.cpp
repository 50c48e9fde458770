/*
 * Paints the start-up picture entirely in code, with no image to load, so it can appear before the
 * database is opened.
 */
#include "shell/splash.h"
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TsplashForm::TsplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("splashForm");
    setWindowTitle(QStringLiteral("Sorvik保健养生馆"));
    // The size is fixed before centring, since rect() must already be the final one. On a
    // 1920x1080 screen at the origin the window lands at (710, 426).
    setFixedSize(500, 228);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TsplashForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(34, 139, 94));
    g.setColorAt(1, QColor(200, 235, 210));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 160));
    // Six rings share the centre (420, 60), with radii 20, 38, 56, 74, 92 and 110. From 74 on they
    // pass the top edge and from 92 the right edge too, where the window clips them.
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPoint(420, 60), 20 + i * 18, 20 + i * 18);
    QFont f = font();
    f.setPixelSize(38);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 50, width(), 70), Qt::AlignCenter, QStringLiteral("Sorvik保健养生馆"));
    f.setPixelSize(18);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(20, 70, 45));
    p.drawText(QRect(0, 130, width(), 30), Qt::AlignCenter, QStringLiteral("管理系统 5.8版"));
    f.setPixelSize(13);
    p.setFont(f);
    // The 16 taken off the width is the margin between the right-aligned text and the window's
    // edge.
    p.drawText(QRect(0, 190, width() - 16, 24), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动，请稍候……"));
}
