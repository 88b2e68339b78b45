#pragma once
// The message server on 127.0.0.1 as the tests use it: it records the
// frames it reads and can hand its bytes out in random pieces, so that the
// client sees frames split and glued at any position.
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <messageserver.h>

class MessageTestServer : public MessageServer
{
public:
    bool chopRandomly = false;
    // Frames read from clients, in arrival order.
    QList<QPair<char, QString>> received;

    MessageTestServer()
    {
        connect(this, &MessageServer::frameReceived, this,
                [this](char command, const QString &fields) { received << qMakePair(command, fields); });
    }
    bool start(quint16 port = 0) { return MessageServer::start(QHostAddress::LocalHost, port); }

protected:
    void out(QTcpSocket *s, const QByteArray &bytes) override
    {
        if (!chopRandomly) {
            MessageServer::out(s, bytes);
            return;
        }
        QByteArray &pending = m_pending[s];
        const bool idle = pending.isEmpty();
        pending += bytes;
        if (idle)
            QTimer::singleShot(0, this, [this, p = QPointer<QTcpSocket>(s)] { drain(p); });
    }

private:
    // Writes what is pending in pieces of random length, one per turn of
    // the event loop, so that reads end at any byte.
    void drain(QPointer<QTcpSocket> s)
    {
        if (!s || s->state() != QAbstractSocket::ConnectedState) {
            m_pending.remove(s.data());
            return;
        }
        QByteArray &pending = m_pending[s];
        const qsizetype n = qMin<qsizetype>(pending.size(), 1 + QRandomGenerator::global()->bounded(200));
        s->write(pending.left(n));
        s->flush();
        pending.remove(0, n);
        if (!pending.isEmpty())
            QTimer::singleShot(0, this, [this, s] { drain(s); });
    }

    QHash<QTcpSocket *, QByteArray> m_pending;
};
