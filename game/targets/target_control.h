// GameTargetControl: the one manager of the level's targets, reachable through `targetControl`.
// It creates the five targets of a level, lays them out at the right of the playfield, paints
// them (deleting those that have sunk away) and offers each scored chain to the first idle target
// that takes it.
#pragma once

#include <vector>

#include "game/rules/target_rules.h"
#include "game/targets/game_target.h"

class GameTargetControl {
  public:
    // Fixed to int so that any value the level set-up passes is defined (others mean basic).
    enum TargetsType : int { Basic = 0, Color = 1, Number = 2, Fall = 3, Random = 4 };

    GameTargetControl();
    GameTargetControl(const GameTargetControl&) = delete;
    GameTargetControl& operator=(const GameTargetControl&) = delete;
    // Releases the kinds' pictures and deletes every target.
    ~GameTargetControl();

    // Loads every kind's pictures, then lays the targets out.
    void initGraphics();
    // Replaces the level's targets with five of the type's kind.
    void createTargets(TargetsType type);
    // Replaces the level's targets with one per rule, lowest first: a colour, a shortest length
    // (the number target), fallers or any chain.
    void createTargets(const std::vector<rules::TargetRule>& rules);
    // Stacks the targets upward from the lowest, 62 design pixels apart.
    void reposite();
    // Every target asks only for what the level's kinds can give (GameTarget::keepToKinds). A
    // level of fewer kinds than the palette also has its colour targets spread over all of them:
    // a kind no target asks for would only pile up on the board.
    void keepToKinds(const std::vector<int>& kinds);
    // Paints every target; those gone after their paint are deleted.
    void paint(QPainter& painter);
    // Offers a scored chain to the idle targets, lowest first (ruleStates and fill).
    void checkChain(int length, int kind, int points);
    // The targets as the rules see them, in order; the list is the control's own, refreshed on
    // each call, for the rules to add points to.
    std::vector<rules::TargetState>& ruleStates();
    // Adds the points to the target the rules chose (none for index -1), which shows them over
    // itself; a filled one starts sinking with its sound.
    void fill(const rules::TargetFill& fill, int points);
    // Whether no target is left to fill: each one is filled (sinking or gone).
    bool allFilled() const;
    // The targets filled and not yet gone.
    int filledCount() const;
    // Targets react to no touch: always false.
    bool checkMouseHover(QPoint const& point);

    std::vector<GameTarget*> targets;  // owned, in creation order

  private:
    // Gives each kind no colour target asks for one of the targets whose colour is asked twice.
    void spreadColours(const std::vector<int>& kinds);
    // The level's targets become these, in order.
    void replaceTargets(const std::vector<GameTarget*>& made);

    std::vector<rules::TargetState> states_;  // kept so that a steady frame allocates nothing
};

extern GameTargetControl* targetControl;
