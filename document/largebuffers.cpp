#include "largebuffers.h"

#include <sys/mman.h>

#include <cstdint>

namespace
{

constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;

// Asks for huge pages in the whole huge pages that lie inside the buffer. It is only advice:
// where the system does not follow it (huge pages switched off, say), the buffer works as
// any other, so its answer is not looked at.
void adviseHugePages(void *data, qsizetype size)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(size)) & ~(hugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

} // namespace

namespace LargeBuffers
{

QByteArray bytes(qsizetype size)
{
    QByteArray buffer(size, Qt::Uninitialized);
    adviseHugePages(buffer.data(), size);
    return buffer;
}

QString text(qsizetype size)
{
    QString buffer(size, Qt::Uninitialized);
    adviseHugePages(buffer.data(), size * qsizetype(sizeof(QChar)));
    return buffer;
}

} // namespace LargeBuffers
