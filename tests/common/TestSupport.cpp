/*
 * Builds fixture paths by appending a relative path to the data directory compiled in as
 * QOR_TEST_DATA_DIR.
 */
#include "TestSupport.h"

namespace qortest {

QString dataPath(const QString& relative) {
    return QStringLiteral(QOR_TEST_DATA_DIR "/") + relative;
}

} // namespace qortest
