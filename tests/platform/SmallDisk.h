// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A full disk for real: a child process mounts a small tmpfs over a folder in a mount
// namespace of its own, so writes there fail with ENOSPC (or EROFS when mounted
// read-only) while nothing outside the child sees the mount. Where namespaces or
// mounts are not permitted the tests that need one skip.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace smalldisk {

inline bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

inline bool WriteText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, text);
    return ::close(fd) == 0 && written;
}

// Mounts the tmpfs in a namespace of this (single-threaded, forked) process; as an
// ordinary user through a user namespace in which it is root.
inline bool MountSmallDisk(const QByteArray& folder, std::size_t bytes, bool readOnly) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!WriteText("/proc/self/setgroups", "deny") ||
            !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    const std::string options = "size=" + std::to_string(bytes);
    return ::mount("tmpfs", folder.constData(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) == 0;
}

} // namespace smalldisk

// Runs `body` in a child process in which `folder` is an empty tmpfs of `bytes`
// (read-only when asked) and returns the text it gave back; nullopt when the disk
// could not be made. A child that ends otherwise than by returning says so instead.
inline std::optional<std::string> RunOnSmallDisk(const QString& folder, std::size_t bytes, bool readOnly,
                                                 const std::function<std::string()>& body) {
    constexpr int NoSmallDisk = 77;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    const QByteArray path = QFile::encodeName(folder);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (!smalldisk::MountSmallDisk(path, bytes, readOnly)) ::_exit(NoSmallDisk);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& error) {
            text = std::string("<the child threw: ") + error.what() + ">";
        } catch (...) {
            text = "<the child threw>";
        }
        ::_exit(smalldisk::WriteAll(pipeEnds[1], text) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == NoSmallDisk) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<the child ended with status " + std::to_string(status) + ">";
    return text;
}
