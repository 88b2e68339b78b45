#pragma once
#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// The page setup of a report: paper size, orientation and margins. Works
// without any printer installed (the reports are also written as PDF).
class ReportPageSetup : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPageSetup(const QPageLayout &layout, QWidget *parent = nullptr);
    QPageLayout pageLayout() const;

    QComboBox *CbB_Paper = nullptr;
    QRadioButton *RBtn_Portrait = nullptr, *RBtn_Landscape = nullptr;
    QDoubleSpinBox *SEdt_Top = nullptr, *SEdt_Bottom = nullptr, *SEdt_Left = nullptr, *SEdt_Right = nullptr;
};
