#pragma once
// The reader of the compressed icon strips: gzip framing whose modification-time field holds
// the Adler-32 checksum of the uncompressed data (most significant byte first).
#include "platform/Exceptions.h"

#include <QByteArray>
#include <cstdint>

class TStream;

using EZDecompressionError = ExceptionClass<EStreamError, "EZDecompressionError">;

// Output beyond this many bytes is refused.
constexpr int64_t qorMaxDecompressedSize = int64_t{64} << 20;

// Inflates `source` from its position into `dest`. Raises EZDecompressionError for anything
// it cannot read cleanly: another magic or method, a truncated or corrupt stream, a checksum
// that does not match, or more output than `maxSize`. `name` is left as it is.
void qorDecompressStream(TStream& source, TStream& dest, QByteArray& name,
                         int64_t maxSize = qorMaxDecompressedSize);
