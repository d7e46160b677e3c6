#pragma once
// A node of a singly linked list: an element and the node after it, which it owns. Destroying a long
// chain runs in a loop, not by recursion, so no length overflows the stack.
#include <memory>
#include <utility>

namespace NuUtil::NuStruct {

template <class T>
class Node {
public:
    Node() = default;
    explicit Node(T data) : Data(std::move(data)) {}
    Node(T data, std::unique_ptr<Node> next) : Data(std::move(data)), Next(std::move(next)) {}
    // No element, and that successor.
    explicit Node(std::unique_ptr<Node> next) : Next(std::move(next)) {}
    ~Node() {
        std::unique_ptr<Node> rest = std::move(Next);
        while (rest) rest = std::move(rest->Next);
    }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    T Data{};
    std::unique_ptr<Node> Next;
};

}  // namespace NuUtil::NuStruct
