#pragma once
// One level of an upgradable value: the level, its cost and the value it gives.
namespace Halden {

template <class T>
struct ComponentData {
    ComponentData(int level, double cost, T value) : Level(level), Cost(cost), Value(value) {}
    int Level;
    double Cost;
    T Value;
};

}  // namespace Halden
