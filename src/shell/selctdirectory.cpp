#include "shell/selctdirectory.h"
#include <QDir>
#include <QFileSystemModel>

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent) : QDialog(parent), model_(new QFileSystemModel(this))
{
    setupUi(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    ShellTreeView1->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    // A right click selects as well.
    ShellTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ShellTreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = ShellTreeView1->indexAt(p);
        if (i.isValid()) ShellTreeView1->setCurrentIndex(i);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TselctdirectoryForm::SelectFolder(const QString& folder)
{
    const QModelIndex i = model_->index(QDir(folder).exists() ? folder : QDir::homePath());
    if (!i.isValid()) return;
    ShellTreeView1->setCurrentIndex(i);
    ShellTreeView1->scrollTo(i);
}

QString TselctdirectoryForm::SelectedFolder() const
{
    const QModelIndex i = ShellTreeView1->currentIndex();
    return i.isValid() ? QDir::toNativeSeparators(model_->filePath(i)) : QString();
}
