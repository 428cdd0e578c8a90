#pragma once
// `TryFinally(body, cleanup)`: runs `body`, then `cleanup` whether `body` returned or raised,
// as the platform's try ... finally does, and gives back what `body` returned. An exception
// from `body` wins over one that `cleanup` raises while it passes; without one, `cleanup` may
// raise itself. (A destructor cannot do this: one that raises while an exception passes ends
// the program.)
//
//     TryFinally([&] { printer->BeginDoc(); PrintPages(); }, [&] { RestoreOptions(); });
#include <type_traits>

template <typename Body, typename Cleanup>
auto TryFinally(Body&& body, Cleanup&& cleanup) -> decltype(body()) {
    auto guarded = [&]() -> decltype(body()) {
        try {
            return body();
        } catch (...) {
            try {
                cleanup();
            } catch (...) {
            }
            throw;
        }
    };
    if constexpr (std::is_void_v<decltype(body())>) {
        guarded();
        cleanup();
    } else {
        auto result = guarded();
        cleanup();
        return result;
    }
}
