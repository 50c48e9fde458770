/*
 * Lets the user pick a folder from a tree that shows directories alone. SelectFolder sets the
 * starting point before the window is shown, and SelectedFolder reads the choice back from the
 * tree's current index, so no separate copy of the path is kept.
 */
#include "shell/selctdirectory.h"
#include <QDir>
#include <QFileSystemModel>

#include "ui_selctdirectory.h"

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent) : QDialog(parent), model_(new QFileSystemModel(this)), ui_(std::make_unique<Ui::TselctdirectoryForm>())
{
    ui_->setupUi(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    ui_->ShellTreeView1->setModel(model_);
    // Column 0 holds the name; hiding from column 1 upward leaves the tree without size, type and
    // date.
    for (int c = 1; c < model_->columnCount(); ++c) ui_->ShellTreeView1->hideColumn(c);
    // A right click selects as well.
    ui_->ShellTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->ShellTreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = ui_->ShellTreeView1->indexAt(p);
        if (i.isValid()) ui_->ShellTreeView1->setCurrentIndex(i);
    });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TselctdirectoryForm::~TselctdirectoryForm() = default;

void TselctdirectoryForm::SelectFolder(const QString& folder)
{
    // A folder that no longer exists falls back to the home directory, so the tree still opens
    // somewhere useful.
    const QModelIndex i = model_->index(QDir(folder).exists() ? folder : QDir::homePath());
    if (!i.isValid()) return;
    ui_->ShellTreeView1->setCurrentIndex(i);
    ui_->ShellTreeView1->scrollTo(i);
}

QString TselctdirectoryForm::SelectedFolder() const
{
    const QModelIndex i = ui_->ShellTreeView1->currentIndex();
    return i.isValid() ? QDir::toNativeSeparators(model_->filePath(i)) : QString();
}
