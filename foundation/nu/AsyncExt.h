#pragma once
// Sequential asynchronous iteration: block(item, next) is called for the first item, and each call
// of next moves on to the next item; after the last item, next calls cb. An empty list calls cb at
// once. Calling next twice skips an item; never calling it stops the walk. next may be kept and
// called later (when a host answers); it keeps the walk alive while it is held.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class AsyncExt {
public:
    template <class T>
    using Block = std::function<void(const T& item, const std::function<void()>& next)>;

    template <class T>
    static void ForEachAsync(std::vector<T> list, Block<T> block, std::function<void()> cb) {
        auto walk = std::make_shared<Walk<T>>();
        walk->items = std::move(list);
        walk->block = std::move(block);
        walk->cb = std::move(cb);
        Step(walk);
    }

private:
    template <class T>
    struct Walk {
        std::vector<T> items;
        size_t index = 0;
        Block<T> block;
        std::function<void()> cb;
    };

    template <class T>
    static void Step(const std::shared_ptr<Walk<T>>& walk) {
        if (walk->index < walk->items.size()) {
            const size_t i = walk->index++;
            const std::function<void()> next = [walk] { Step(walk); };
            walk->block(walk->items[i], next);
        } else if (walk->cb) {
            walk->cb();
        }
    }
};
