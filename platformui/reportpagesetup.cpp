/*
 * Shows a page layout as editable controls and builds a new layout from them. The constructor
 * fills the controls from the layout passed in, which is itself never changed. pageLayout() reads
 * the controls at the time of the call, so a caller takes the result only after the dialog was
 * accepted.
 */
#include "reportpagesetup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>

ReportPageSetup::ReportPageSetup(const QPageLayout &layout, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportPageSetup"));
    setWindowTitle(QStringLiteral("页面设置"));
    auto *form = new QFormLayout(this);
    CbB_Paper = new QComboBox(this);
    CbB_Paper->setObjectName(QStringLiteral("CbB_Paper"));
    // Each entry carries its Qt size id as data, which pageLayout() casts back.
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B5, QPageSize::Letter,
                                     QPageSize::Legal})
        CbB_Paper->addItem(QPageSize::name(id), int(id));
    // A size that is not in the list gives -1 and falls back to A4, the first entry, so accepting
    // the dialog then changes the paper.
    const int at = CbB_Paper->findData(int(layout.pageSize().id()));
    CbB_Paper->setCurrentIndex(at < 0 ? 0 : at);
    form->addRow(QStringLiteral("纸张："), CbB_Paper);
    auto *orient = new QHBoxLayout;
    RBtn_Portrait = new QRadioButton(QStringLiteral("纵向"), this);
    RBtn_Portrait->setObjectName(QStringLiteral("RBtn_Portrait"));
    RBtn_Landscape = new QRadioButton(QStringLiteral("横向"), this);
    RBtn_Landscape->setObjectName(QStringLiteral("RBtn_Landscape"));
    (layout.orientation() == QPageLayout::Landscape ? RBtn_Landscape : RBtn_Portrait)->setChecked(true);
    orient->addWidget(RBtn_Portrait);
    orient->addWidget(RBtn_Landscape);
    form->addRow(QStringLiteral("方向："), orient);
    // Converted from whatever unit the layout uses.
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    auto margin = [this, form](const char *name, const QString &label, double value) {
        auto *s = new QDoubleSpinBox(this);
        s->setObjectName(QLatin1String(name));
        // Range and decimals are set before the value, which is clamped and rounded to them: 3.53
        // becomes 3.5.
        s->setRange(0, 100);
        s->setDecimals(1);
        s->setSuffix(QStringLiteral(" 毫米"));
        s->setValue(value);
        form->addRow(label, s);
        return s;
    };
    SEdt_Top = margin("SEdt_Top", QStringLiteral("上边距："), m.top());
    SEdt_Bottom = margin("SEdt_Bottom", QStringLiteral("下边距："), m.bottom());
    SEdt_Left = margin("SEdt_Left", QStringLiteral("左边距："), m.left());
    SEdt_Right = margin("SEdt_Right", QStringLiteral("右边距："), m.right());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

QPageLayout ReportPageSetup::pageLayout() const
{
    const QPageSize size(QPageSize::PageSizeId(CbB_Paper->currentData().toInt()));
    // QMarginsF takes left, top, right, bottom, unlike the order of the form. The size stays in
    // its upright form and the orientation turns it: A4 in landscape is 297 mm wide.
    QPageLayout l(size, RBtn_Landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                  QMarginsF(SEdt_Left->value(), SEdt_Top->value(), SEdt_Right->value(), SEdt_Bottom->value()),
                  QPageLayout::Millimeter);
    return l;
}
