/*
 * Gathers facts about the program, its database file and the machine, and shows them as labelled,
 * selectable text in a dialog. The constructor calls the static facts() once, so the values are a
 * snapshot from the moment the dialog was built. facts() needs no dialog and alone decides which
 * rows appear and in what order.
 */
#include "systeminfodialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QVBoxLayout>
#include <session.h>

SystemInfoDialog::SystemInfoDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmSystemInfo"));
    setWindowTitle(QStringLiteral("本机信息"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    int n = 0;
    for (const auto &[label, value] : facts()) {
        auto *v = new QLabel(value, this);
        // Names count up in display order, Lbl_Fact1, Lbl_Fact2 and so on, so a fact inserted in
        // facts() renames the labels after it.
        v->setObjectName(QStringLiteral("Lbl_Fact%1").arg(++n));
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label + QStringLiteral("："), v);
    }
    outer->addLayout(form);
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("BitBtn_Close"));
    outer->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, sizeHint().height());
}

QList<QPair<QString, QString>> SystemInfoDialog::facts()
{
    const Session &s = session();
    // The false keeps Qt from opening a closed connection, since only the file name is wanted.
    const QString db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).databaseName();
    const QFileInfo file(db);
    // Recent writes may still wait in the write-ahead log beside the file.
    const qint64 bytes = file.size() + QFileInfo(db + QStringLiteral("-wal")).size();
    // QFileInfo gives size 0 for a file that does not exist, so a missing log adds nothing to the
    // sum.
    const QString size = file.exists() ? QLocale(QLocale::Chinese).formattedDataSize(bytes) + QStringLiteral(" (")
                                             + QString::number(bytes) + QStringLiteral(" 字节)")
                                       : QStringLiteral("未找到");
    return {
        {QStringLiteral("程序版本"), s.ProductName + QLatin1Char(' ') + s.versionText()},
        {QStringLiteral("Qt 版本"), QString::fromLatin1(qVersion())},
        {QStringLiteral("数据库"), db},
        {QStringLiteral("数据库大小"), size},
        {QStringLiteral("操作系统"), QSysInfo::prettyProductName()},
        {QStringLiteral("系统内核"), QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
        {QStringLiteral("处理器架构"), QSysInfo::currentCpuArchitecture()},
        {QStringLiteral("计算机名"), QSysInfo::machineHostName()},
    };
}
