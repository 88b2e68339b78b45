#pragma once
#include <QMainWindow>

// The main window: command bar over the area in which module windows open.
class TFmQuendaMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFmQuendaMain(QWidget *parent = nullptr);
    ~TFmQuendaMain() override;
};
