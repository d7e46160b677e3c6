#pragma once
// Sample of results given back through parameters: `func` takes an in/out number and gives a text, an
// array of five integers and a number.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class Test : public engine::Behaviour {
public:
    void Start() override;
    static std::string func(int& number, std::vector<int>& array, int& count);

    // What Start received.
    std::string text;
    std::vector<int> array;
    int number = 1;
    int count = 0;
};
