// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/update/HttpsTransfer.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// curl_global_init has to run once per process before other curl calls. With call_once, concurrent
// first transfers wait for that single call.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The write and progress callbacks share this state through their user pointers, and it lives on
// HttpsTransfer's stack through the whole perform. After a failed perform, TooLarge and Stopped
// tell which callback ended it.
struct TransferState {
    const THttpsSink* Sink = nullptr;
    const THttpsProgress* Progress = nullptr;
    qint64 Received = 0;
    qint64 MaxBytes = 0;
    bool TooLarge = false;
    bool Stopped = false;
};

// Bytes are counted before the limit check, so a chunk that crosses the limit is refused whole.
// With MaxBytes 1000, chunks of 600 and 600 give 1200, and the second never reaches the sink.
// Returning less than `bytes` makes curl abort with a write error.
size_t WriteBody(char* data, size_t size, size_t count, void* context) {
    auto& state = *static_cast<TransferState*>(context);
    const size_t bytes = size * count;
    state.Received += qint64(bytes);
    if (state.MaxBytes > 0 && state.Received > state.MaxBytes) {
        state.TooLarge = true;
        return 0;
    }
    if (!(*state.Sink)(data, bytes)) {
        state.Stopped = true;
        return 0;
    }
    return bytes;
}

// `total` is 0 while curl does not know the size. An empty std::function is skipped, and returning
// 0 lets the transfer go on.
int ReportProgress(void* context, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    auto& state = *static_cast<TransferState*>(context);
    if (state.Progress && *state.Progress) (*state.Progress)(qint64(received), qint64(total));
    return 0;
}

// Owns the easy handle and the header list, whatever way the transfer ends.
struct CurlHandle {
    // curl_easy_init can return null; HttpsTransfer checks for that right after constructing this
    // handle.
    CURL* Handle = curl_easy_init();
    curl_slist* Headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(Headers);
        curl_easy_cleanup(Handle);
    }
};

} // namespace

void HttpsTransfer(const THttpsRequest& request, const THttpsSink& sink, const THttpsProgress& progress) {
    GlobalInit();
    CurlHandle curl;
    if (curl.Handle == nullptr) throw TUpdateError("The network library could not be started.");
    // The URL and user agent are encoded as UTF-8. The CA file is a path on disk, so it uses the
    // local 8-bit encoding.
    const QByteArray url = request.Url.toUtf8();
    const QByteArray caFile = request.CaFile.toLocal8Bit();
    const QByteArray userAgent = request.UserAgent.toUtf8();
    // On failure curl writes its detailed message here; as a local, the buffer stays alive until
    // perform returns.
    char errorText[CURL_ERROR_SIZE] = {};
    // TooLarge and Stopped keep their default value, false.
    TransferState state{&sink, &progress, 0, request.MaxBytes};
    CURL* h = curl.Handle;

    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Only HTTPS, also after a redirect; TLS 1.2 at least; the peer proves who it is.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.ConnectTimeoutMs));
    if (request.TotalTimeoutMs > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(request.TotalTimeoutMs));
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1024L);
    // The stall time is rounded down to whole seconds but is at least 1: 30000 ms gives 30 s, and
    // 500 ms gives 1 s.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(std::max(1, request.StallTimeoutMs / 1000)));
    // This lets curl refuse an answer whose declared size is too large; WriteBody still counts the
    // bytes when no size is declared.
    if (request.MaxBytes > 0) curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.MaxBytes));
    if (!userAgent.isEmpty()) curl_easy_setopt(h, CURLOPT_USERAGENT, userAgent.constData());
    // HTTP status codes of 400 and above become errors instead of a body handed to the sink.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    // No signals are used for timeouts, which curl needs when it runs in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
    // curl's progress callback is off by default; this turns it on for ReportProgress.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);
    if (!request.PostBody.isNull()) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // curl does not copy POSTFIELDS, so PostBody must outlive the perform, which the request
        // reference ensures. The explicit size also lets the body contain null bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.PostBody.constData());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(request.PostBody.size()));
        // No "Expect: 100-continue" round trip for a few bytes.
        curl.Headers = curl_slist_append(curl.Headers, "Expect:");
    }
    if (!request.ContentType.isEmpty())
        curl.Headers = curl_slist_append(curl.Headers, ("Content-Type: " + request.ContentType).constData());
    if (curl.Headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.Headers);

    const CURLcode result = curl_easy_perform(h);
    if (result == CURLE_OK) return;
    // A refusal by WriteBody shows up as a plain write error, so TooLarge and then Stopped are
    // tested before curl's own text is used.
    if (state.TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw TUpdateError(QStringLiteral("The answer from %1 is larger than %2 bytes.")
                               .arg(request.Url)
                               .arg(request.MaxBytes)
                               .toStdString());
    if (state.Stopped) throw TUpdateError("The transfer was stopped.");
    // The error buffer holds more detail than curl_easy_strerror; the generic text is used only
    // when curl left the buffer empty.
    const QString reason =
        errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result));
    throw TUpdateError(QStringLiteral("%1: %2").arg(request.Url, reason).toStdString());
}

// Collects the whole body in memory. The sink never stops the transfer, and no progress callback
// is given.
QByteArray HttpsFetch(const THttpsRequest& request) {
    QByteArray body;
    HttpsTransfer(request, [&body](const char* data, std::size_t size) {
        body.append(data, qsizetype(size));
        return true;
    });
    return body;
}
