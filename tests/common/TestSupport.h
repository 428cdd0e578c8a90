#pragma once
// Small helpers shared by the test executables.
#include <QString>

namespace qortest {

// Absolute path of a fixture below tests/data.
QString dataPath(const QString& relative);

} // namespace qortest
