#pragma once
#include "ui_selctdirectory.h"
#include <QDialog>

class QFileSystemModel;

// "硬盘备份路径选择": the folder tree of the backup window.
class TselctdirectoryForm : public QDialog, public Ui::TselctdirectoryForm {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);
    // Opens the tree on the folder (when it exists).
    void SelectFolder(const QString& folder);
    // The selected folder's path; empty when none is selected.
    QString SelectedFolder() const;
private:
    QFileSystemModel* model_;
};
