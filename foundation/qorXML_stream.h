#pragma once
// The run-time layer's streams as Qt devices, so that the XML reader and writer, which work on
// QIODevice, read and write TStream objects directly.
#include <QIODevice>
#include <memory>

class TStream;

class TqorStreamDevice : public QIODevice {
public:
    // Opens the device at the stream's current position, for reading and writing.
    explicit TqorStreamDevice(TStream& stream);
    // The same over a stream the device keeps and frees.
    explicit TqorStreamDevice(std::unique_ptr<TStream> stream);
    ~TqorStreamDevice() override;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    std::unique_ptr<TStream> FOwned;
    TStream& FStream;
};
