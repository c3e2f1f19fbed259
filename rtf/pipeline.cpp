#include "pipeline.h"

#include "interpreter.h"
#include "sink.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Rtf
{

namespace
{

// The calls go over in batches of this many; at most MaxBatches wait at a time, which
// bounds the memory the reading side can run ahead with.
constexpr size_t BatchSize = 1024;
constexpr size_t MaxBatches = 8;

// One call of the sink. The formats and images were made by the reading thread, which never
// looks at them again, so the building thread may use them (and let Qt cache what it likes
// in them) alone.
struct Call {
    enum Kind { InTable, Text, Image, EndParagraph, EndCell, EndRow, Finish } kind;
    bool inTable = false;
    QString text;
    QTextFormat format;
    QImage image;
};
using Batch = std::vector<Call>;

// Thrown on the reading thread when the building side has given up.
struct Cancelled {
};

class CallQueue
{
public:
    void push(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_cancelled || m_batches.size() < MaxBatches; });
        if (m_cancelled)
            throw Cancelled();
        m_batches.push_back(std::move(batch));
        m_changed.notify_all();
    }

    // The next batch, or false once the reading side is done and every batch taken.
    bool pop(Batch *batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_closed || !m_batches.empty(); });
        if (m_batches.empty())
            return false;
        *batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_changed.notify_all();
        return true;
    }

    void close(std::exception_ptr failure = nullptr)
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_failure = failure;
        m_changed.notify_all();
    }

    void cancel()
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_changed.notify_all();
    }

    std::exception_ptr failure()
    {
        std::lock_guard lock(m_mutex);
        return m_failure;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    bool m_closed = false;
    bool m_cancelled = false;
    std::exception_ptr m_failure;
};

class RecordingSink : public Sink
{
public:
    explicit RecordingSink(CallQueue &queue) : m_queue(queue) { m_batch.reserve(BatchSize); }

    void setInTable(bool inTable) override { add({Call::InTable, inTable, {}, {}, {}}); }
    void text(const QString &text, const QTextCharFormat &format) override
    {
        add({Call::Text, false, text, format, {}});
    }
    void image(const QTextImageFormat &format, const QImage &image) override
    {
        add({Call::Image, false, {}, format, image});
    }
    void endParagraph(const QTextBlockFormat &format) override
    {
        add({Call::EndParagraph, false, {}, format, {}});
    }
    void endCell(const QTextBlockFormat &format) override
    {
        add({Call::EndCell, false, {}, format, {}});
    }
    void endRow() override { add({Call::EndRow, false, {}, {}, {}}); }
    void finish(const QTextBlockFormat &format) override
    {
        add({Call::Finish, false, {}, format, {}});
        send();
    }

private:
    void add(Call call)
    {
        m_batch.push_back(std::move(call));
        if (m_batch.size() >= BatchSize)
            send();
    }

    void send()
    {
        m_queue.push(std::move(m_batch));
        m_batch = Batch();
        m_batch.reserve(BatchSize);
    }

    CallQueue &m_queue;
    Batch m_batch;
};

void replay(const Call &call, Sink &sink)
{
    switch (call.kind) {
    case Call::InTable:
        sink.setInTable(call.inTable);
        break;
    case Call::Text:
        sink.text(call.text, call.format.toCharFormat());
        break;
    case Call::Image:
        sink.image(call.format.toImageFormat(), call.image);
        break;
    case Call::EndParagraph:
        sink.endParagraph(call.format.toBlockFormat());
        break;
    case Call::EndCell:
        sink.endCell(call.format.toBlockFormat());
        break;
    case Call::EndRow:
        sink.endRow();
        break;
    case Call::Finish:
        sink.finish(call.format.toBlockFormat());
        break;
    }
}

} // namespace

void interpretInParallel(const QByteArray &data, const QString &defaultFamily, Sink &sink)
{
    CallQueue queue;
    std::thread reader([&] {
        try {
            RecordingSink recorder(queue);
            Interpreter(data, defaultFamily, recorder).run();
            queue.close();
        } catch (const Cancelled &) {
            queue.close();
        } catch (...) {
            queue.close(std::current_exception());
        }
    });
    try {
        Batch batch;
        while (queue.pop(&batch)) {
            for (const Call &call : batch)
                replay(call, sink);
        }
    } catch (...) {
        queue.cancel();
        reader.join();
        throw;
    }
    reader.join();
    if (const std::exception_ptr failure = queue.failure())
        std::rethrow_exception(failure);
}

} // namespace Rtf
