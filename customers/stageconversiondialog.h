#pragma once
#include <QDialog>
#include <optional>

class QComboBox;

// "客户阶段转换": picks one of the workbench stages; OK is refused until a
// stage is chosen.
class StageConversionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StageConversionDialog(QWidget *parent = nullptr);
    QString stage() const;
    // Shows the dialog modally: the chosen stage, or nothing when cancelled.
    static std::optional<QString> ask();
    QComboBox *CBB_sReserve1;

private:
    void confirm();
};
