/*
 * Finds captions that do not fit by comparing their measured size with the geometry the controls
 * really got. clippedTexts shows the window, then walks its descendants, taking the caption from
 * textOf, the pixels wanted from neededWidth and the pixels present from roomOf. AppFont swaps the
 * application font and puts the old one back when destroyed.
 */
#include "support/layoutcheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace testenv {
namespace {
// The room a text needs inside its control, beside a check indicator
// where the control has one.
int neededWidth(QWidget* w, const QString& text)
{
    // The mnemonic mark is not drawn as a character, so "&Save" is measured as "Save".
    const int advance = w->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        const bool radio = qobject_cast<QRadioButton*>(w);
        QStyle* s = w->style();
        return advance + s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w)
             + s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    }
    // An unset indent is -1 and must not reduce the width, hence the floor of 0.
    if (auto* l = qobject_cast<QLabel*>(w)) return advance + qMax(0, l->indent());
    return advance;
}

QString textOf(QWidget* w)
{
    // A wrapping label gives no text, which exempts it from the size check but not from the edge
    // check.
    if (auto* l = qobject_cast<QLabel*>(w)) return l->wordWrap() ? QString() : l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

int roomOf(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) return l->contentsRect().width();
    return w->width();
}
} // namespace

QStringList clippedTexts(QWidget* window)
{
    window->show();
    QApplication::processEvents();
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const QString text = textOf(w);
        const QString name = w->objectName() + QStringLiteral(": ") + text;
        QWidget* parent = w->parentWidget();
        // In a parent 100 wide, a child at x 60 with width 50 ends at 110 and is listed. It can be
        // listed again below for its text.
        if (parent && !parent->rect().contains(w->geometry()))
            cut << name + QStringLiteral(" (past the edge)");
        if (text.isEmpty()) continue;
        if (roomOf(w) < neededWidth(w, text) || w->height() < w->fontMetrics().height())
            cut << name;
    }
    return cut;
}

AppFont::AppFont(const QFont& f) : saved_(QApplication::font()) { QApplication::setFont(f); }
AppFont::~AppFont() { QApplication::setFont(saved_); }

} // namespace testenv
