#pragma once
#include <memory>
#include <QDialog>

class QFileSystemModel;

namespace Ui { class TselctdirectoryForm; }

// "硬盘备份路径选择": the folder tree of the backup window.
class TselctdirectoryForm : public QDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget* parent = nullptr);
    ~TselctdirectoryForm() override;
    // Opens the tree on the folder (when it exists).
    void SelectFolder(const QString& folder);
    // The selected folder's path; empty when none is selected.
    QString SelectedFolder() const;
private:
    QFileSystemModel* model_;
    std::unique_ptr<Ui::TselctdirectoryForm> ui_;
};
