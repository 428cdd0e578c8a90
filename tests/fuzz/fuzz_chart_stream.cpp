// The chart stream: reading refuses bad data with EReadError only and leaves the chart as it
// was; what was read saves, reads again and saves the same; and the chart it gives draws.
#include "FuzzSupport.h"

#include "objects/chart/Chart.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

namespace {

QByteArray Save(TCustomChart& chart) {
    TMemoryStream stream;
    chart.WriteToStream(stream);
    return stream.Bytes();
}

void Load(TCustomChart& chart, const QByteArray& bytes) {
    TBytesStream stream(bytes);
    chart.ReadFromStream(stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInitialize();
    TObjectPtr<TChart> chart(Construct<TChart>(nullptr));
    const QByteArray empty = Save(*chart);
    try {
        Load(*chart, FuzzBytes(data, size));
    } catch (const EReadError&) {
        FuzzCheckEqual(Save(*chart), empty, "a refused stream leaves the chart as it was");
        return 0;
    }
    const QByteArray saved = Save(*chart);
    TObjectPtr<TChart> copy(Construct<TChart>(nullptr));
    Load(*copy, saved);
    FuzzCheckEqual(Save(*copy), saved, "load then save settles");

    // Whatever the settings, drawing finishes.
    chart->TeeCreateBitmap(0, TRectF(0, 0, 96, 64));
    return 0;
}
