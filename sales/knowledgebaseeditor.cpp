/*
 * Builds an edit form wholly in its constructor: the widgets are created and placed first, then
 * field() ties table columns to them. That order matters, because the widget pointers are null
 * until the first part has run. The class adds no loading or saving of its own; it hands the base
 * class RecordEditor the table name, the module and the field rules.
 */
#include "knowledgebaseeditor.h"

#include "salesmodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

KnowledgeBaseEditor::KnowledgeBaseEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlservhelplib"), SalesModules::KnowledgeBase, parent)
{
    setObjectName(QStringLiteral("FmEdittlserhelib"));
    setWindowTitle(QStringLiteral("服务知识库"));
    // Takes the member pointer by reference, so that the new combo box lands in the member the
    // field() calls use later. The same button is placed beside the combo box and passed to
    // lookup().
    const auto list = [this](QComboBox *&combo, const char *name, const char *label, int row, int pair, int type) {
        combo = new QComboBox(Pnl_Print);
        combo->setEditable(true);
        // Drops the four characters of "Cbb_": "Cbb_sName" gives the button name "Sbtn_sName". A
        // name with a prefix of another length would be cut wrongly.
        const QString dots = QStringLiteral("Sbtn_") + QString::fromLatin1(name).mid(4);
        QToolButton *b = dotsButton(dots);
        placeField(combo, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, 1, b);
        lookup(combo, type, b);
    };
    const auto date = [this](QDateEdit *&d, const char *name, const char *label, int row, int pair) {
        d = new QDateEdit(Pnl_Print);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        placeField(d, QString::fromLatin1(name), QString::fromUtf8(label), row, pair);
    };
    // These two widgets are not created here, only placed; no field() call below names them
    // either.
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编  号:"), 0, 1);
    list(Cbb_sName, "Cbb_sName", "主  题:", 1, 0, 6570);
    list(Cbb_sImport, "Cbb_sImport", "重要:", 1, 1, 6581);
    list(Cbb_sSource, "Cbb_sSource", "来源:", 2, 0, 6580);
    SEdt_iReadCou = new QSpinBox(Pnl_Print);
    SEdt_iReadCou->setRange(0, 999999999);
    // The counter is for display; the user can neither type into it nor step it.
    SEdt_iReadCou->setReadOnly(true);
    SEdt_iReadCou->setButtonSymbols(QAbstractSpinBox::NoButtons);
    placeField(SEdt_iReadCou, QStringLiteral("SEdt_iReadCou"), QStringLiteral("阅读数:"), 2, 1);
    // placeField puts one widget in a place, so the amount and its unit label share a container.
    auto *fee = new QWidget(Pnl_Print);
    auto *feeRow = new QHBoxLayout(fee);
    feeRow->setContentsMargins(0, 0, 0, 0);
    Edt_fMoney = new QLineEdit(fee);
    feeRow->addWidget(Edt_fMoney, 1);
    feeRow->addWidget(new QLabel(QStringLiteral("元"), fee));
    placeField(fee, QStringLiteral("Pnl_fMoney"), QStringLiteral("与之相关\n服务费用："), 3, 0);
    // placeField was given the container's name, so the line edit gets its own here.
    Edt_fMoney->setObjectName(QStringLiteral("Edt_fMoney"));
    placeField(Edt_sKeyWord = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sKeyWord"), QStringLiteral("关键词:"), 3, 1);
    date(DTP_dLastDate, "DTP_dLastDate", "最近使用:", 4, 0);
    list(Cbb_sMusttest, "Cbb_sMusttest", "必考核点:", 4, 1, 6582);
    date(DTP_dDate, "DTP_dDate", "编辑日:", 5, 0);
    list(Cbb_sHabitus, "Cbb_sHabitus", "状态:", 5, 1, 6640);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("知  识\n内  容:"),
               6, 0, 2);
    placeField(Cbb_sMemoCase = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemoCase"),
               QStringLiteral("应  用\n案  例:"), 7, 0, 2);
    body()->addWidget(Pnl_Print, 3);
    body()->addWidget(attachmentPanel(), 1);
    resize(640, 620);

    field(QStringLiteral("sName"), Cbb_sName);
    // Others raise the counter in place; a save never writes back the
    // value it once read.
    field(QStringLiteral("iReadCou"), SEdt_iReadCou).insertOnly();
    field(QStringLiteral("sSource"), Cbb_sSource);
    field(QStringLiteral("dLastDate"), DTP_dLastDate).today();
    field(QStringLiteral("sKeyWord"), Edt_sKeyWord);
    field(QStringLiteral("sImport"), Cbb_sImport);
    field(QStringLiteral("sMusttest"), Cbb_sMusttest);
    field(QStringLiteral("sMemoCase"), Cbb_sMemoCase);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus);
    // Tied to the line edit, not to the container around it.
    field(QStringLiteral("fmoney"), Edt_fMoney).title(QStringLiteral("服务费用")).startsAs(QStringLiteral("0")).money();
    setCounterModule(SalesModules::KnowledgeBase);
}
