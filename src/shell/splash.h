#pragma once
#include <QWidget>

// "Sorvik保健养生馆": the borderless picture shown while the program starts.
class TsplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent*) override;
};
