/*
 * Checks and reads number boxes before a save. readGivenBoxes passes the boxes in use through
 * checkNumberBox and gathers the figures in a local array, which reaches the caller once each of
 * them has passed.
 */
#include "catalogue/commissionboxes.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QLabel>
#include <QLineEdit>

namespace catalogue {

bool checkNumberBox(QLabel* label, QLineEdit* box)
{
    if (text::trimmed(box->text()).isEmpty()) box->setText(QStringLiteral("0"));
    if (ui::boxNumberOk(box)) return true;
    QString name = text::trimmed(label->text());
    if (name.endsWith(QStringLiteral("："))) name.chop(1);
    ui::showNotice(QStringLiteral("请在“%1”中输入一个数字！").arg(name));
    box->setFocus();
    return false;
}

bool readGivenBoxes(std::initializer_list<LabelledBox> boxes, bool singleValue, bool used, double given[3])
{
    double values[3] = {0, 0, 0};
    int i = 0;
    for (const LabelledBox& b : boxes) {
        if (i >= 3) break;
        const bool inUse = used && (i == 0 || !singleValue);
        if (inUse) {
            if (!checkNumberBox(b.label, b.box)) return false;
            values[i] = ui::boxNumber(b.box);
        } else if (text::trimmed(b.box->text()).isEmpty()) {
            b.box->setText(QStringLiteral("0"));
        }
        ++i;
    }
    // A single value of 5 gives 5, 5, 5; separate boxes holding 5, 6 and 7 give 5, 6, 7. When used
    // is false the result is 0, 0, 0.
    for (int k = 0; k < 3; ++k) given[k] = singleValue ? values[0] : values[k];
    return true;
}

} // namespace catalogue
