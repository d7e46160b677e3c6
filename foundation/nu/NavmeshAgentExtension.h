#pragma once
// Navigation checks.
#include "engine/navigation/NavMeshAgent.h"

class NavmeshAgentExtension {
public:
    // Whether the agent's remaining distance is at most its stopping distance + 0.5.
    static bool IsArrive(const engine::NavMeshAgent& agent) {
        return agent.remainingDistance() <= agent.stoppingDistance + 0.5f;
    }
};
