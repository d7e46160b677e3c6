#pragma once
// A list of elements by 0-based position.
namespace NuUtil::NuStruct {

template <class T>
class IListDS {
public:
    virtual ~IListDS() = default;
    virtual int GetLenght() const = 0;
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool IsFull() const = 0;
    virtual void Append(T item) = 0;
    // Before the element at `index`; `index` may be the length (the end).
    virtual void Insert(T item, int index) = 0;
    // Takes out and returns the element at `index`.
    virtual T Delete(int index) = 0;
    virtual T GetElem(int index) const = 0;
    // The index of the first element equal to `value`, -1 when none is.
    virtual int Locate(const T& value) const = 0;
};

}  // namespace NuUtil::NuStruct
