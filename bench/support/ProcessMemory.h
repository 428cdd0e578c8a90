#pragma once
// The memory the benchmark's process holds, read from /proc/self/status: "VmRSS:" for what it
// holds now, "VmHWM:" for the most it has held. Peaks count everything run before, so a
// benchmark that reports one is best run alone (--benchmark_filter).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace benchmemory {

// Kilobytes under `key`; 0 where the file cannot be read.
inline int64_t MemoryKB(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return 0;
}

} // namespace benchmemory
