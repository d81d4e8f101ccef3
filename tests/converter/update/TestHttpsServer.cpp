// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/converter/update/TestHttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

struct SharedState {
    mutable QMutex Lock;
    std::function<TTestResponse(const TTestRequest&)> Handler;
    QList<TTestRequest> Requests;
};

namespace {

// Runs one openssl command with folder as its working directory and waits up to 60 seconds; on
// timeout, crash or nonzero exit it puts the command line and openssl's standard error into
// problem and returns false.
bool RunOpenssl(const QString& folder, const QStringList& arguments, QString& problem) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        problem = QStringLiteral("openssl %1: %2")
                      .arg(arguments.join(u' '), QString::fromLocal8Bit(openssl.readAllStandardError()));
        return false;
    }
    return true;
}

// Only 200, 404 and 500 get their usual phrase; any other status is sent with the generic phrase
// "Status", for example "302 Status".
QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// One connection: reads a request, answers it per the handler, closes.
class Connection : public QObject {
  public:
    // The Connection is a child of the server object and the socket a child of the Connection, so
    // deleteLater on disconnect frees both, and any Connection still open goes with the Worker
    // when it is deleted.
    Connection(QSslSocket* socket, std::shared_ptr<SharedState> shared, QObject* server)
        : QObject(server), FSocket(socket), FShared(std::move(shared)) {
        socket->setParent(this);
        connect(socket, &QSslSocket::readyRead, this, &Connection::Read);
        connect(socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    }

  private:
    // Called on each readyRead: bytes pile up in FBuffer until the blank line ending the headers
    // and then Content-Length body bytes are there; earlier calls just return. Example: headers
    // ending at offset 100 with Content-Length 40 need FBuffer.size() of at least 144.
    void Read() {
        FBuffer += FSocket->readAll();
        const qsizetype headerEnd = FBuffer.indexOf("\r\n\r\n");
        // FAnswered makes anything arriving after the answer be ignored, so each connection is
        // answered at most once.
        if (headerEnd < 0 || FAnswered) return;
        TTestRequest request;
        const QList<QByteArray> lines = FBuffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.Method = first.value(0);
        request.Path = first.value(1);
        // Header lines still end in '\r' after the split on '\n'; trimmed() removes it, and
        // lower-cased names make lookups such as "content-length" match whatever casing the client
        // sent.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.Headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        const qint64 length = request.Headers.value("content-length", "0").toLongLong();
        // The 4 is the length of "\r\n\r\n"; until the whole announced body is there, no request
        // is recorded or answered.
        if (FBuffer.size() - headerEnd - 4 < length) return;
        request.Body = FBuffer.mid(headerEnd + 4, length);
        FAnswered = true;
        // The handler is copied under the lock and called outside it, so a handler that calls
        // Requests or setHandler does not lock the non-recursive mutex twice.
        std::function<TTestResponse(const TTestRequest&)> handler;
        {
            QMutexLocker hold(&FShared->Lock);
            FShared->Requests.append(request);
            handler = FShared->Handler;
        }
        const TTestResponse response =
            handler ? handler(request) : TTestResponse{404, "text/plain", "no handler"};
        // A hanging request is recorded but never answered; the socket stays open until the client
        // disconnects.
        if (response.Hang) return;
        // Content-Length always announces the full body, also when CutAfter sends less, so the
        // client sees a body that ends early.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' +
                          ReasonPhrase(response.Status) + "\r\nContent-Type: " + response.ContentType +
                          "\r\nContent-Length: " + QByteArray::number(response.Body.size()) +
                          "\r\nConnection: close\r\n\r\n";
        FSocket->write(head);
        // CutAfter 1000 on a 200026-byte body announces 200026 bytes and sends 1000 before
        // closing.
        FSocket->write(response.CutAfter >= 0 ? response.Body.left(response.CutAfter) : response.Body);
        FSocket->flush();
        FSocket->disconnectFromHost();
    }

    QSslSocket* FSocket;
    std::shared_ptr<SharedState> FShared;
    QByteArray FBuffer;
    bool FAnswered = false;
};

} // namespace

class TestHttpsServer::Worker : public QTcpServer {
  public:
    Worker(QSslConfiguration configuration, std::shared_ptr<SharedState> shared)
        : FConfiguration(std::move(configuration)), FShared(std::move(shared)) {}

  protected:
    // Runs on the server thread for each accepted connection. The Connection is wired up before
    // startServerEncryption begins the handshake, so no readyRead is missed.
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSslConfiguration(FConfiguration);
        new Connection(socket, FShared, this);
        socket->startServerEncryption();
    }

  private:
    QSslConfiguration FConfiguration;
    std::shared_ptr<SharedState> FShared;
};

bool TestHttpsServer::MakeCertificates(Certificate certificate) {
    const QString folder = FFolder.path();
    QFile extensions(FFolder.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly)) return false;
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
    extensions.close();
    if (!RunOpenssl(folder,
                    {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                     "-days", "2", "-subj", "/CN=Formshift test CA"},
                    FProblem))
        return false;
    if (!RunOpenssl(folder,
                    {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
                     "-subj", "/CN=127.0.0.1"},
                    FProblem))
        return false;
    // With SelfSigned, ca.pem is still made but did not sign server.pem, so a client trusting only
    // ca.pem refuses this server.
    if (certificate == Certificate::SignedByTestCa)
        return RunOpenssl(folder,
                          {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                           "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
                          FProblem);
    return RunOpenssl(folder,
                      {"x509", "-req", "-in", "server.csr", "-signkey", "server.key", "-out", "server.pem",
                       "-days", "2", "-extfile", "server.ext"},
                      FProblem);
}

// Never throws: on any failure FPort stays 0, so Ready is false and Problem says why.
TestHttpsServer::TestHttpsServer(Certificate certificate) : FShared(std::make_shared<SharedState>()) {
    if (!QSslSocket::supportsSsl()) {
        FProblem = QStringLiteral("Qt has no TLS support here");
        return;
    }
    if (!MakeCertificates(certificate)) return;
    QFile certificateFile(FFolder.filePath(QStringLiteral("server.pem")));
    QFile keyFile(FFolder.filePath(QStringLiteral("server.key")));
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        FProblem = QStringLiteral("the test certificates cannot be read");
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);

    // The thread runs before the worker moves to it; listen then runs there through the queued
    // lambda, and the semaphore holds the constructor until it has, so FPort is final before Ready
    // or Url is asked. Port 0 lets the system choose a free port.
    FThread.start();
    QSemaphore listening;
    FWorker = new Worker(configuration, FShared);
    FWorker->moveToThread(&FThread);
    QMetaObject::invokeMethod(FWorker, [this, &listening] {
        if (FWorker->listen(QHostAddress::LocalHost, 0)) FPort = FWorker->serverPort();
        listening.release();
    });
    listening.acquire();
    if (FPort == 0) FProblem = QStringLiteral("the test server cannot listen on 127.0.0.1");
}

// The worker is deleted on its own thread and this call blocks until it is, since its sockets live
// there; only then is the thread stopped.
TestHttpsServer::~TestHttpsServer() {
    if (FWorker)
        QMetaObject::invokeMethod(
            FWorker, [this] { delete FWorker; }, Qt::BlockingQueuedConnection);
    FThread.quit();
    FThread.wait();
}

// The trailing slash lets tests append a path such as "setup".
QString TestHttpsServer::Url() const {
    return Ready() ? QStringLiteral("https://127.0.0.1:%1/").arg(FPort) : QString();
}

void TestHttpsServer::setHandler(std::function<TTestResponse(const TTestRequest&)> handler) {
    QMutexLocker hold(&FShared->Lock);
    FShared->Handler = std::move(handler);
}

// Returns a copy, so the test can inspect it while the server thread may still append.
QList<TTestRequest> TestHttpsServer::Requests() const {
    QMutexLocker hold(&FShared->Lock);
    return FShared->Requests;
}
