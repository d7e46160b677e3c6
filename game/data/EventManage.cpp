/*
 * Creates the game's global event objects and offers them as one list. Static members in one
 * source file are constructed in the order of their definitions, whatever order the class declares
 * them in, so the sequence here decides the ids. All() repeats that sequence by hand, which lets a
 * caller go from a position to an id. The definitions and the list therefore have to be changed
 * together.
 */
#include "game/data/EventManage.h"

namespace UI {

// One translation unit: the events are made, and numbered, in this order.
const GameClient::ClientEvent EventManage::EarningChange;
// Second definition, so id 2; counting on, NewDay is the tenth and gets id 10. An event inserted
// or moved among these lines shifts the id of each one below it.
const GameClient::ClientEvent EventManage::PhotoModeChange;
const GameClient::ClientEvent EventManage::AdBtnModChange;
const GameClient::ClientEvent EventManage::KeepTaskRedPoint;
const GameClient::ClientEvent EventManage::LittleGameTimeScale;
const GameClient::ClientEvent EventManage::AdCdChange;
const GameClient::ClientEvent EventManage::WeatherCameraSwitch;
const GameClient::ClientEvent EventManage::DayNightCameraSwitch;
const GameClient::ClientEvent EventManage::WatchAD;
const GameClient::ClientEvent EventManage::NewDay;
const GameClient::ClientEvent EventManage::AddAixinChu;
const GameClient::ClientEvent EventManage::FishTask;
const GameClient::ClientEvent EventManage::InteractionTask;
const GameClient::ClientEvent EventManage::TaskFin;
const GameClient::ClientEvent EventManage::AixinLimitChange;
const GameClient::ClientEvent EventManage::AlreadyThrow;
const GameClient::ClientEvent EventManage::NiceThrow;
const GameClient::ClientEvent EventManage::TujianTaskReach;
const GameClient::ClientEvent EventManage::FinAnimRa;
const GameClient::ClientEvent EventManage::FanpaiFirst;
const GameClient::ClientEvent EventManage::FanpaiTimeOut;
const GameClient::ClientEvent EventManage::FanpaiWin;
const GameClient::ClientEvent EventManage::FanpaiGetReWard;
const GameClient::ClientEvent EventManage::FanpaiGetReWardAgain;
const GameClient::ClientEvent EventManage::LittleGame2Tujian;
const GameClient::ClientEvent EventManage::TujianTaskFin;
const GameClient::ClientEvent EventManage::KeepSign;
const GameClient::ClientEvent EventManage::zhuziCountChange;
const GameClient::ClientEvent EventManage::zhuziExChangeFin;
const GameClient::ClientEvent EventManage::NewDayAC;
const GameClient::ClientEvent EventManage::AcTaskFin;
const GameClient::ClientEvent EventManage::Yindaodianjitujian;
const GameClient::ClientEvent EventManage::Yindaodianjifanpai;
const GameClient::ClientEvent EventManage::Yindaodianjibuchong;
const GameClient::ClientEvent EventManage::guanbizhucaidan;
const GameClient::ClientEvent EventManage::tujianbiaoqianhongdian;
const GameClient::ClientEvent EventManage::MonthDaySign;
const GameClient::ClientEvent EventManage::RedPointAction;
const GameClient::ClientEvent EventManage::CardRotateFin;
const GameClient::ClientEvent EventManage::AdTicketCountChange;
const GameClient::ClientEvent EventManage::GoldenKeyCountChange;
const GameClient::ClientEvent EventManage::CandyNumChange;
const GameClient::ClientEvent EventManage::RefreshAchieve;
const GameClient::ClientEvent EventManage::PlayStart;
// The last id, 45. A new event defined after this one leaves the existing ids as they are; it also
// needs its declaration in the class and its entry at the end of the list in All().
const GameClient::ClientEvent EventManage::PlayFinish;

// Index i holds the event with id i + 1, so All()[9] is NewDay with id 10. The entries are
// pointers to the static members themselves, so triggering through the list is the same as
// triggering by name.
const std::vector<const GameClient::ClientEvent*>& EventManage::All() {
    // Built at the first call and then reused. Taking the addresses is valid even if that call
    // comes during start-up, before the events are constructed; using the events at that point is
    // not.
    static const std::vector<const GameClient::ClientEvent*> all = {
        &EarningChange,
        &PhotoModeChange,
        &AdBtnModChange,
        &KeepTaskRedPoint,
        &LittleGameTimeScale,
        &AdCdChange,
        &WeatherCameraSwitch,
        &DayNightCameraSwitch,
        &WatchAD,
        &NewDay,
        &AddAixinChu,
        &FishTask,
        &InteractionTask,
        &TaskFin,
        &AixinLimitChange,
        &AlreadyThrow,
        &NiceThrow,
        &TujianTaskReach,
        &FinAnimRa,
        &FanpaiFirst,
        &FanpaiTimeOut,
        &FanpaiWin,
        &FanpaiGetReWard,
        &FanpaiGetReWardAgain,
        &LittleGame2Tujian,
        &TujianTaskFin,
        &KeepSign,
        &zhuziCountChange,
        &zhuziExChangeFin,
        &NewDayAC,
        &AcTaskFin,
        &Yindaodianjitujian,
        &Yindaodianjifanpai,
        &Yindaodianjibuchong,
        &guanbizhucaidan,
        &tujianbiaoqianhongdian,
        &MonthDaySign,
        &RedPointAction,
        &CardRotateFin,
        &AdTicketCountChange,
        &GoldenKeyCountChange,
        &CandyNumChange,
        &RefreshAchieve,
        &PlayStart,
        &PlayFinish,
    };
    // The vector lasts until the program ends, so callers may keep the reference.
    return all;
}

}  // namespace UI
