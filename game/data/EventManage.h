#pragma once
// The game's named global events, one client event each. They are made in this order before the
// game runs, and nothing else makes client events, so their ids are 1 to 45 in this order. Argument
// lists, by event (boxed in the array; "none" is an empty array):
//   LittleGameTimeScale   int, int
//   AdCdChange            ItemType, bool ready
//   WeatherCameraSwitch, DayNightCameraSwitch   bool on
//   AddAixinChu           arbitrary-precision amount
//   FishTask              MapArea, fish record
//   InteractionTask       int kind (1 stroke, 2 feed, 3 outing), int animal id
//   TaskFin               list of (task index, progress)
//   FanpaiGetReWard       slot index, item name, award view, int, int, arbitrary-precision amount
//   LittleGame2Tujian     int count (0 to 2), two sprites
//   zhuziCountChange      bool
// and none for every other event.
#include <vector>

#include "client/core/ClientEvent.h"

namespace UI {

class EventManage {
public:
    static const GameClient::ClientEvent EarningChange;
    static const GameClient::ClientEvent PhotoModeChange;
    static const GameClient::ClientEvent AdBtnModChange;
    static const GameClient::ClientEvent KeepTaskRedPoint;
    static const GameClient::ClientEvent LittleGameTimeScale;
    static const GameClient::ClientEvent AdCdChange;
    static const GameClient::ClientEvent WeatherCameraSwitch;
    static const GameClient::ClientEvent DayNightCameraSwitch;
    static const GameClient::ClientEvent WatchAD;
    static const GameClient::ClientEvent NewDay;
    static const GameClient::ClientEvent AddAixinChu;
    static const GameClient::ClientEvent FishTask;
    static const GameClient::ClientEvent InteractionTask;
    static const GameClient::ClientEvent TaskFin;
    static const GameClient::ClientEvent AixinLimitChange;
    static const GameClient::ClientEvent AlreadyThrow;
    static const GameClient::ClientEvent NiceThrow;
    static const GameClient::ClientEvent TujianTaskReach;
    static const GameClient::ClientEvent FinAnimRa;
    static const GameClient::ClientEvent FanpaiFirst;
    static const GameClient::ClientEvent FanpaiTimeOut;
    static const GameClient::ClientEvent FanpaiWin;
    static const GameClient::ClientEvent FanpaiGetReWard;
    static const GameClient::ClientEvent FanpaiGetReWardAgain;
    static const GameClient::ClientEvent LittleGame2Tujian;
    static const GameClient::ClientEvent TujianTaskFin;
    static const GameClient::ClientEvent KeepSign;
    static const GameClient::ClientEvent zhuziCountChange;
    static const GameClient::ClientEvent zhuziExChangeFin;
    static const GameClient::ClientEvent NewDayAC;
    static const GameClient::ClientEvent AcTaskFin;
    static const GameClient::ClientEvent Yindaodianjitujian;
    static const GameClient::ClientEvent Yindaodianjifanpai;
    static const GameClient::ClientEvent Yindaodianjibuchong;
    static const GameClient::ClientEvent guanbizhucaidan;
    static const GameClient::ClientEvent tujianbiaoqianhongdian;
    static const GameClient::ClientEvent MonthDaySign;
    static const GameClient::ClientEvent RedPointAction;
    static const GameClient::ClientEvent CardRotateFin;
    static const GameClient::ClientEvent AdTicketCountChange;
    static const GameClient::ClientEvent GoldenKeyCountChange;
    static const GameClient::ClientEvent CandyNumChange;
    static const GameClient::ClientEvent RefreshAchieve;
    static const GameClient::ClientEvent PlayStart;
    static const GameClient::ClientEvent PlayFinish;

    // Every event, in id order.
    static const std::vector<const GameClient::ClientEvent*>& All();
};

}  // namespace UI
