// SPDX-FileCopyrightText: 2026 KORVELA Entry Edit contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/picturehost.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

namespace {

// Made for these tests and trusted nowhere else, so the key is no secret.
constexpr auto keyPem = R"(-----BEGIN EC PRIVATE KEY-----
MHcCAQEEICc/Ong8C5t3bBjIH3M7QFVL2gsnNLyTt/oyYecbAemXoAoGCCqGSM49
AwEHoUQDQgAEK+eZZRuewxzSa6e4FLdA0CNCcyIOuHSJDJ2PwIm+TYKxwy/md8yy
Rimh22ElmfdNzaJ90O1C0inM8IncwWJFZw==
-----END EC PRIVATE KEY-----
)";

// For webbook.nist.gov, valid from 2000 to 2199.
constexpr auto certificatePem = R"(-----BEGIN CERTIFICATE-----
MIIBdjCCARygAwIBAgIBATAKBggqhkjOPQQDAjAbMRkwFwYDVQQDDBB3ZWJib29r
Lm5pc3QuZ292MCAXDTAwMDEwMTAwMDAwMFoYDzIxOTkxMjMxMjM1OTU5WjAbMRkw
FwYDVQQDDBB3ZWJib29rLm5pc3QuZ292MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcD
QgAEK+eZZRuewxzSa6e4FLdA0CNCcyIOuHSJDJ2PwIm+TYKxwy/md8yyRimh22El
mfdNzaJ90O1C0inM8IncwWJFZ6NPME0wDwYDVR0TAQH/BAUwAwEB/zAbBgNVHREE
FDASghB3ZWJib29rLm5pc3QuZ292MB0GA1UdDgQWBBSukzdWg414WpSQxvf/bloK
8xOIjDAKBggqhkjOPQQDAgNIADBFAiBJwBmCn703hcr1j36LJSkC2YxA+jUsZTo0
EW+jl71TSQIhAPgWdvfEd2yF+kPWZ9jsF0w1FmrV5NiuLyvr3uglOGwR
-----END CERTIFICATE-----
)";

/// The lines of a request head, once it is there whole; empty before.
QByteArrayList takeHead(QSslSocket& client)
{
    const QByteArray head = client.peek(client.bytesAvailable());
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0)
        return {};
    QByteArrayList lines = client.read(end).split('\n');
    client.skip(4);
    for (QByteArray& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

PictureHost::PictureHost()
{
    if (!listen(QHostAddress::LocalHost))
        qFatal("no port to listen on");
}

QNetworkProxy PictureHost::proxy() const
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, serverAddress().toString(), serverPort());
}

void PictureHost::serve(const QByteArray& target, const QByteArray& body)
{
    bodies.insert(target, body);
}

void PictureHost::serveEndlessly(const QByteArray& target, const QByteArray& beginning,
                                 const QByteArray& piece)
{
    constexpr qsizetype mebibyte = 1024 * 1024;
    endlessTarget = target;
    endlessBeginning = beginning;
    endlessPieces = piece.repeated(mebibyte / piece.size());
}

void PictureHost::redirect(const QByteArray& target, const QByteArray& location)
{
    locations.insert(target, location);
}

void PictureHost::release(const QByteArray& target)
{
    QSslSocket* client = held.take(target);
    if (client == nullptr)
        qFatal("nobody waits for %s", target.constData());
    answer(*client, target);
}

void PictureHost::incomingConnection(qintptr descriptor)
{
    auto* client = new QSslSocket(this);
    client->setSocketDescriptor(descriptor);
    connect(client, &QSslSocket::readyRead, this, [this, client] {
        if (client->isEncrypted())
            readRequest(*client);
        else if (client->mode() == QSslSocket::UnencryptedMode)
            openTunnel(*client);
    });
    connect(client, &QSslSocket::disconnected, client, &QSslSocket::deleteLater);
}

void PictureHost::openTunnel(QSslSocket& client)
{
    const QByteArrayList head = takeHead(client);
    if (head.isEmpty())
        return;
    openedTunnels.append(head.constFirst().left(head.constFirst().lastIndexOf(' ')));
    client.write("HTTP/1.1 200 Connection established\r\n\r\n");
    client.flush();
    client.setPrivateKey(QSslKey(keyPem, QSsl::Ec));
    client.setLocalCertificate(QSslCertificate(certificatePem));
    client.startServerEncryption();
}

void PictureHost::readRequest(QSslSocket& client)
{
    const QByteArrayList head = takeHead(client);
    if (head.isEmpty())
        return;
    QByteArray host;
    for (const QByteArray& line : head) {
        const qsizetype colon = line.indexOf(':'); // the case of names is the toolkit's affair
        if (colon > 0 && line.first(colon).compare("Host", Qt::CaseInsensitive) == 0)
            host = line.mid(colon + 1).trimmed();
        if (colon > 0 && line.first(colon).compare("Cookie", Qt::CaseInsensitive) == 0)
            seenCookies.append(line.mid(colon + 1).trimmed());
    }
    seenRequests.append(head.constFirst() + " @" + host);

    const QByteArray target = head.constFirst().split(' ').value(1);
    if (holding)
        held.insert(target, &client);
    else
        answer(client, target);
}

void PictureHost::answer(QSslSocket& client, const QByteArray& target)
{
    if (target == endlessTarget) {
        answerEndlessly(client);
        return;
    }

    if (locations.contains(target)) {
        client.write("HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: " +
                     locations.value(target) + "\r\n\r\n");
        client.flush();
        return;
    }

    const bool known = bodies.contains(target);
    const QByteArray body = known ? bodies.value(target) : QByteArray("<html>Not found</html>");
    client.write(known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n");
    client.write("Set-Cookie: visit=" + QByteArray::number(seenRequests.size()) +
                 "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    client.flush();
}

void PictureHost::answerEndlessly(QSslSocket& client)
{
    client.write(endlessBeginning);
    endlessBytes = client.write(endlessPieces);
    connect(&client, &QSslSocket::encryptedBytesWritten, &client,
            [this, &client, left = 255]() mutable {
                if (client.encryptedBytesToWrite() >= endlessPieces.size())
                    return;
                if (left-- > 0)
                    endlessBytes += client.write(endlessPieces);
                else
                    client.disconnectFromHost();
            });
}

TrustInPictureHost::TrustInPictureHost()
    : before(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration trusting = before;
    trusting.setCaCertificates({QSslCertificate(certificatePem)});
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustInPictureHost::~TrustInPictureHost()
{
    QSslConfiguration::setDefaultConfiguration(before);
}
