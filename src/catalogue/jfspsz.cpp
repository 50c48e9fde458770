#include "catalogue/jfspsz.h"
#include "catalogue/itemwindows.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_jfspsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString AllTypes = QStringLiteral("所有类型");
const QString ServiceType = QStringLiteral("服务项目");
const QString ProductType = QStringLiteral("产品");

// The rows of one item type; used alone by the type list and joined with
// the name condition by "查询".
db::RowFilter typeIs(const QString& type)
{
    return [type](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("类型"));
        return i >= 0 && i < row.size() && ui::cellText(row[i]) == type;
    };
}

db::RowFilter notDisabled()
{
    return [](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("禁用"));
        return i < 0 || i >= row.size() || row[i].toLongLong() == 0;
    };
}

void setLabelColour(QLabel* l, QColor c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// Copies the items of one source (services or products) that are not
// disabled into the working list, in the source's code order.
void copyItems(db::DataSet& source, const QString& type, const QString& codeField,
               const QString& nameField, const QString& priceField)
{
    db::DataSet& ins = dorvexDMForm->ADOQ_change;
    source.close();
    source.setFilter(notDisabled());
    source.setFiltered(true);
    source.open();
    ins.close();
    ins.setSql("insert into [临时积分设置] ([类型],[编号],[名称],[单价],[每消费一件可以积多少分],[启用],[备注]) "
               "values(:lx,:bh,:mc,:dj,:jf,:qy,:bz)");
    for (source.first(); !source.eof(); source.next()) {
        ins.setParam("lx", type);
        ins.setParam("bh", source.asString(codeField));
        ins.setParam("mc", source.asString(nameField));
        ins.setParam("dj", source.asFloat(priceField));
        ins.setParam("jf", source.asInt(QStringLiteral("积分")));
        ins.setParam("qy", source.asBool(QStringLiteral("启用积分")));
        ins.setParam("bz", source.asString(QStringLiteral("备注")));
        ins.execSql();
    }
    source.close();
    // The source lists are shared with other windows; leave them unfiltered.
    source.setFiltered(false);
    source.setFilter({});
}
}

namespace catalogue {

void RebuildPointsList()
{
    TdorvexDMForm* dm = dorvexDMForm;
    dm->ADODS_tmpjfsz.close();
    db::Transaction t(dm->mainADOC);
    db::DataSet& del = dm->ADOQ_change;
    del.close();
    del.setSql("delete from [临时积分设置]");
    del.execSql();
    copyItems(dm->ADODS_listfwxm, ServiceType, QStringLiteral("项目编号"), QStringLiteral("项目名称"),
              QStringLiteral("单价"));
    copyItems(dm->ADODS_listcpxx, ProductType, QStringLiteral("产品编号"), QStringLiteral("产品名称"),
              QStringLiteral("售价"));
    t.commit();
}

void SaveItemPoints(db::DataSet& list, bool enabled, qint64 points)
{
    TdorvexDMForm* dm = dorvexDMForm;
    const QString code = list.asString(QStringLiteral("编号"));
    const bool service = list.asString(QStringLiteral("类型")) == ServiceType;
    db::Transaction t(dm->mainADOC);
    db::DataSet& q = dm->ADOQ_change;
    q.close();
    if (service) {
        q.setSql("update [服务项目] set [启用积分]=:qyjf,[积分]=:jf where [项目编号]=:xmbh");
        q.setParam("xmbh", code);
    } else {
        q.setSql("update [产品信息] set [启用积分]=:qyjf,[积分]=:jf where [产品编号]=:cpbh");
        q.setParam("cpbh", code);
    }
    q.setParam("qyjf", enabled);
    q.setParam("jf", points);
    q.execSql();
    list.edit();
    list.setValue(QStringLiteral("启用"), enabled);
    list.setValue(QStringLiteral("每消费一件可以积多少分"), points);
    try {
        list.post();
    } catch (...) {
        list.cancel();
        throw;
    }
    t.commit();
}

} // namespace catalogue

TjfspszForm::TjfspszForm(QWidget* parent) : QDialog(parent)
{
    Ui::TjfspszForm form;
    form.setupUi(this);
    Label1 = form.Label1;
    ComboBox1 = form.ComboBox1;
    Label2 = form.Label2;
    Edit1 = form.Edit1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    BitBtn3 = form.BitBtn3;
    DBGrid1 = form.DBGrid1;
    Label7 = form.Label7;
    Panel1 = form.Panel1;
    Label3 = form.Label3;
    CheckBox1 = form.CheckBox1;
    Label4 = form.Label4;
    Edit2 = form.Edit2;
    Label5 = form.Label5;
    Label6 = form.Label6;
    BitBtn4 = form.BitBtn4;
    BitBtn5 = form.BitBtn5;
    ComboBox1->addItems({AllTypes, ServiceType, ProductType});
    DBGrid1->setDataSet(&dorvexDMForm->ADODS_tmpjfsz);
    DBGrid1->setBoolColumns({QStringLiteral("启用")});
    DBGrid1->setRowSelect(true);
    setLabelColour(Label7, Qt::blue);

    // The edit panel is no part of the layout: it floats over the grid,
    // as large as its texts need.
    Panel1->resize(Panel1->sizeHint().expandedTo(Panel1->minimumSize()));
    Panel1->raise();
    setLabelColour(Label3, Qt::blue);
    // Digits only, typed or pasted: a pasted "12abc" would otherwise be
    // saved as 0 points without a word.
    ui::makeCountBox(Edit2);
    Edit2->setMaxLength(catalogue::MaxPointsDigits);
    setLabelColour(Label6, Qt::red);
    Panel1->hide();

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TjfspszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TjfspszForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TjfspszForm::BitBtn3Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn2Click(); });
    connect(CheckBox1, &QCheckBox::clicked, this, &TjfspszForm::CheckBox1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TjfspszForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TjfspszForm::BitBtn5Click);
}

void TjfspszForm::layoutList()
{
    ui::LayoutGridColumns(DBGrid1, {ui::Hidden, 90, 140, 80, 140, 50, 350});
}

void TjfspszForm::PrepareOpening()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    list.setFiltered(false);
    list.setFilter({});
    catalogue::RebuildPointsList();
    list.open();
    layoutList();
    Panel1->hide();
    {
        // The reset is no choice of the user's: no filter runs for it.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    Edit1->clear();
}

void TjfspszForm::ComboBox1Change()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    list.setFiltered(false);
    list.setFilter({});
    if (ComboBox1->currentText() != AllTypes) {
        list.setFilter(typeIs(ComboBox1->currentText()));
        list.setFiltered(true);
    }
}

void TjfspszForm::BitBtn1Click()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    list.setFiltered(false);
    list.setFilter({});
    db::RowFilter type;
    if (ComboBox1->currentText() != AllTypes) type = typeIs(ComboBox1->currentText());
    ui::ApplyTextFilter(list, {QStringLiteral("名称")}, Edit1, type);
}

void TjfspszForm::setEditEnabled(bool on)
{
    const QColor c = on ? QColor(Qt::black) : QColor(128, 128, 128);
    setLabelColour(Label4, c);
    setLabelColour(Label5, c);
    Edit2->setEnabled(on);
}

void TjfspszForm::placePanel()
{
    const QRect g = DBGrid1->geometry();
    Panel1->move(g.center() - QPoint(Panel1->width() / 2, Panel1->height() / 2));
}

void TjfspszForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placePanel();
}

void TjfspszForm::BitBtn2Click()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    if (!list.isOpen() || list.isEmpty()) return;
    Label3->setText(list.asString(QStringLiteral("类型")) + QStringLiteral("：") +
                    list.asString(QStringLiteral("名称")));
    CheckBox1->setChecked(list.asBool(QStringLiteral("启用")));
    Edit2->setText(QString::number(list.asInt(QStringLiteral("每消费一件可以积多少分"))));
    setEditEnabled(CheckBox1->isChecked());
    placePanel();
    Panel1->show();
    Panel1->raise();
    if (Edit2->isEnabled()) Edit2->setFocus();
}

void TjfspszForm::CheckBox1Click()
{
    setEditEnabled(CheckBox1->isChecked());
    // An item switched off is saved with no points at all.
    if (!CheckBox1->isChecked()) Edit2->setText(QStringLiteral("0"));
}

void TjfspszForm::BitBtn4Click()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    if (text::trimmed(Edit2->text()).isEmpty()) Edit2->setText(QStringLiteral("0"));
    // The panel acts on the row that is current now; with none there is
    // nothing to save it to.
    if (!list.isOpen() || list.isEmpty()) {
        Panel1->hide();
        return;
    }
    try {
        catalogue::SaveItemPoints(list, CheckBox1->isChecked(), ui::boxInt(Edit2));
    } catch (const db::Error& e) {
        ui::messageBox(e.text(), ui::MB_ERROR);
        return;
    }
    Panel1->hide();
}

void TjfspszForm::BitBtn5Click()
{
    Panel1->hide();
}

void TjfspszForm::BitBtn3Click()
{
    reject();
}

void TjfspszForm::FormClose()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    list.setFiltered(false);
    list.setFilter({});
    list.close();
    Panel1->hide();
}

void TjfspszForm::done(int r)
{
    FormClose();
    QDialog::done(r);
}
