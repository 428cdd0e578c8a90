#pragma once
// A platform stream as a QIODevice for the XML document; position 0 is the stream position
// at construction.
#include <QIODevice>

class TStream;

class TqorSerializerDevice : public QIODevice {
public:
    explicit TqorSerializerDevice(TStream& stream);
    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    TStream& FStream;
    qint64 FBase;
};
