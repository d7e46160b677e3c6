/*
 * Stores elements in a chain of nodes, each owned by the link before it, with Head as the first
 * link. Changes are made on the link rather than on the node, so the first position needs no case
 * of its own. Neither length nor tail is kept, so GetLenght and Append walk the whole chain.
 */
#pragma once
// A singly linked list from Head along Next. Positions are 0-based; a bad position raises
// std::out_of_range. It is never full.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/nu/struct/IListDS.h"
#include "foundation/nu/struct/Node.h"

namespace NuUtil::NuStruct {

template <class T>
class LinkedList : public IListDS<T> {
public:
    LinkedList() = default;
    // Declaring the copy operations also suppresses the implicit moves, so a list can be neither
    // copied nor moved.
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() override { Clear(); }

    std::unique_ptr<Node<T>> Head;

    int GetLenght() const override {
        int n = 0;
        for (const Node<T>* p = Head.get(); p; p = p->Next.get()) ++n;
        return n;
    }
    void Clear() override { Head.reset(); }  // the node's destructor walks the chain in a loop
    bool IsEmpty() const override { return Head == nullptr; }
    bool IsFull() const override { return false; }

    void Append(T item) override {
        std::unique_ptr<Node<T>>* slot = &Head;
        while (*slot) slot = &(*slot)->Next;
        *slot = std::make_unique<Node<T>>(std::move(item));
    }
    // With A, B, C and index 1, the slot is A's Next: the new node first takes over B and the
    // rest, then A's Next takes the new node.
    void Insert(T item, int index) override {
        std::unique_ptr<Node<T>>* slot = SlotAt(index, true);
        *slot = std::make_unique<Node<T>>(std::move(item), std::move(*slot));
    }
    T Delete(int index) override {
        std::unique_ptr<Node<T>>* slot = SlotAt(index, false);
        // Holding the node here keeps it alive while its successor moves into the link that owned
        // it.
        std::unique_ptr<Node<T>> taken = std::move(*slot);
        *slot = std::move(taken->Next);
        return std::move(taken->Data);
    }
    T GetElem(int index) const override {
        const Node<T>* p = Head.get();
        for (int i = 0; p && i < index; ++i) p = p->Next.get();
        if (index < 0 || !p) throw std::out_of_range(OutOfRange(index));
        return p->Data;
    }
    int Locate(const T& value) const override {
        int i = 0;
        for (const Node<T>* p = Head.get(); p; p = p->Next.get(), ++i) {
            if (p->Data == value) return i;
        }
        return -1;
    }

private:
    // The link that holds the node at `index` (or, with `end`, the empty link after the last node).
    std::unique_ptr<Node<T>>* SlotAt(int index, bool end) {
        if (index < 0) throw std::out_of_range(OutOfRange(index));
        std::unique_ptr<Node<T>>* slot = &Head;
        for (int i = 0; i < index; ++i) {
            // With three nodes, index 3 stops on the empty link after the last one, while index 4
            // meets that empty link in its last step and throws.
            if (!*slot) throw std::out_of_range(OutOfRange(index));
            slot = &(*slot)->Next;
        }
        if (!end && !*slot) throw std::out_of_range(OutOfRange(index));
        return slot;
    }
    std::string OutOfRange(int index) const {
        return "list position " + std::to_string(index) + " is outside 0.." + std::to_string(GetLenght());
    }
};

}  // namespace NuUtil::NuStruct
