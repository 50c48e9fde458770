#include "shell/bqxx.h"
#include "shell/icons.h"
#include "shell/main.h"
#include <QGroupBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

TLinkLabel::TLinkLabel(const QString& text, const QUrl& target, QWidget* parent)
    : QLabel(text, parent), target_(target)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("color: rgb(0,70,200); text-decoration: underline;");
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        frontdesk::openUrl(target_);
    QLabel::mouseReleaseEvent(e);
}

namespace {
const char* const Terms =
    "软件使用许可协议\n\n"
    "一、本软件的著作权归Sorvik软件工作室所有，受著作权法及国际版权条约保护。\n\n"
    "二、经授权的用户可以在其经营场所内安装和使用本软件，用于本单位的日常经营管理；"
    "未经书面许可，不得复制、出租、转售或以其他方式向第三方提供本软件。\n\n"
    "三、不得对本软件进行反向工程、反编译或反汇编，不得删除或修改本软件中的版权信息。\n\n"
    "四、用户应妥善保管本软件产生的数据，并定期备份。因硬件故障、误操作、病毒等原因造成的"
    "数据损失，本工作室不承担赔偿责任。\n\n"
    "五、本工作室为授权用户提供软件使用咨询和问题解答服务，服务方式以双方约定为准。\n\n"
    "六、安装或使用本软件即表示您同意本协议的全部条款。";
}

TbqxxForm::TbqxxForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("bqxxForm");
    setWindowTitle(QStringLiteral("版权信息"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(600, 500);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(28, 24, 120, 120);
    Image1->setPixmap(icons::emblem(120));

    auto* title = new QLabel(QStringLiteral("Sorvik保健养生馆管理系统 5.8版"), this);
    title->setObjectName("Label1");
    title->setGeometry(172, 20, 400, 30);
    QFont f = title->font();
    f.setPixelSize(20);
    f.setBold(true);
    title->setFont(f);

    const int x = 172, w = 400, h = 22;
    auto* maker = new QLabel(QStringLiteral("开发单位：Sorvik软件工作室"), this);
    maker->setObjectName("Label2");
    maker->setGeometry(x, 58, w, h);
    auto* address = new QLabel(QStringLiteral("地　　址：Sorvik软件工作室客户服务部"), this);
    address->setObjectName("Label3");
    address->setGeometry(x, 82, w, h);
    auto* phone = new QLabel(QStringLiteral("联系电话：400-000-0000"), this);
    phone->setObjectName("Label4");
    phone->setGeometry(x, 106, w, h);

    auto* webCaption = new QLabel(QStringLiteral("公司网址："), this);
    webCaption->setGeometry(x, 130, 70, h);
    Label5 = new TLinkLabel(QStringLiteral("http://www.sorvik.example/"), QUrl("http://www.sorvik.example/"), this);
    Label5->setObjectName("Label5");
    Label5->setGeometry(x + 70, 130, w - 70, h);
    auto* mailCaption = new QLabel(QStringLiteral("电子邮箱："), this);
    mailCaption->setGeometry(x, 154, 70, h);
    Label6 = new TLinkLabel(QStringLiteral("service@sorvik.example"), QUrl("mailto:service@sorvik.example"), this);
    Label6->setObjectName("Label6");
    Label6->setGeometry(x + 70, 154, 170, h);
    Label7 = new TLinkLabel(QStringLiteral("sales@sorvik.example"), QUrl("mailto:sales@sorvik.example"), this);
    Label7->setObjectName("Label7");
    Label7->setGeometry(x + 250, 154, 150, h);

    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    group->setGeometry(24, 190, 552, 52);
    auto* note = new QLabel(QStringLiteral("本软件受著作权法保护，授权用户可在本单位内使用。"), group);
    note->setObjectName("Label8");
    note->setGeometry(16, 14, 520, 28);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(24, 256, 552, 220);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setPlainText(QString::fromUtf8(Terms));
}
