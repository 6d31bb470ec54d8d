#include "setupapp/main_screen/monitor_panel.h"

#include <algorithm>
#include <span>

#include "generated/image_ids.h"
#include "generated/string_ids.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/formatted_string.h"
#include "setupapp/model/node_binding.h"
#include "setupapp/monitor/system_info.h"
#include "setupapp/session/pointer_device.h"
#include "setupapp/theme/styles.h"

namespace qorv {
namespace {

enum class Part { Panel = 28702 };

struct HwMonitorItem {
  SystemInfoItem Source;
  StringId Name;
  StringId Value;  // Rewritten with every new reading.
};

using enum SystemInfoItem;

constexpr HwMonitorItem HwMonitorRefreshTable[] = {
    {CpuFrequency, StringId::MonitorCpuFrequency, StringId::MonitorCpuFrequencyValue},
    {CpuTemperature, StringId::MonitorCpuTemperature, StringId::MonitorCpuTemperatureValue},
    {BaseClock, StringId::MonitorBaseClock, StringId::MonitorBaseClockValue},
    {CoreVoltage, StringId::MonitorCoreVoltage, StringId::MonitorCoreVoltageValue},
    {CoreRatio, StringId::MonitorRatio, StringId::MonitorRatioValue},
    {MemoryFrequency, StringId::MonitorMemoryFrequency, StringId::MonitorMemoryFrequencyValue},
    {MemoryVoltage, StringId::MonitorMemoryVoltage, StringId::MonitorMemoryVoltageValue},
    {SecondChannelVoltage, StringId::MonitorSecondChannelVoltage,
     StringId::MonitorSecondChannelVoltageValue},
    {MemoryCapacity, StringId::MonitorMemoryCapacity, StringId::MonitorMemoryCapacityValue},
    {Rail12V, StringId::MonitorRail12V, StringId::MonitorRail12VValue},
    {Rail5V, StringId::MonitorRail5V, StringId::MonitorRail5VValue},
    {Rail3V3, StringId::MonitorRail3V3, StringId::MonitorRail3V3Value},
};

struct MonitorGroup {
  StringId Heading;
  std::span<const SystemInfoItem> Items;
};

constexpr SystemInfoItem kCpuItems[] = {CpuFrequency, CpuTemperature, BaseClock, CoreVoltage,
                                        CoreRatio};
constexpr SystemInfoItem kMemoryItems[] = {MemoryFrequency, MemoryVoltage, MemoryCapacity};
constexpr SystemInfoItem kVoltageItems[] = {Rail12V, Rail5V, Rail3V3};
constexpr MonitorGroup kGroups[] = {{StringId::MonitorCpu, kCpuItems},
                                    {StringId::MonitorMemory, kMemoryItems},
                                    {StringId::MonitorVoltage, kVoltageItems}};

constexpr int kRefreshTicks = 2;
constexpr int kLeft = 10;
constexpr int kColumnWidth = 82;
constexpr int kFullWidth = 2 * kColumnWidth;
constexpr int kFirstGroupTop = 46;
constexpr int kHeadingHeight = 30;
constexpr int kNameHeight = 19;
constexpr int kItemHeight = 50;
constexpr int kGroupGap = 16;

size_t gNextToRefresh;

// True when the text has changed.
bool TakeReading(const HwMonitorItem& item) {
  std::u16string text;
  if (!BuildSystemInfoTexts(item.Source, text) || text == SetupText(item.Value)) return false;
  SetHiiStringFormatted(gSetupHiiHandle, item.Value, u"%s", text);
  return true;
}

void RefreshHardwareMonitorValue() {
  if (IsPointerBusy()) return;
  const HwMonitorItem& item = HwMonitorRefreshTable[gNextToRefresh];
  gNextToRefresh = (gNextToRefresh + 1) % std::size(HwMonitorRefreshTable);
  if (TakeReading(item)) RefreshNodeTree(NodeNamed(*gMainScreen, Part::Panel));
}

// Two items side by side; one that is left over has the whole width. Returns the group's bottom.
int AddGroup(ScreenRecord& panel, const MonitorGroup& group, int top) {
  panel.Add(Label(group.Heading, Area(kLeft, top, kFullWidth, kHeadingHeight), style::kHeading));
  top += kHeadingHeight;
  for (size_t index = 0; index < group.Items.size(); ++index) {
    const auto& item =
        *std::ranges::find(HwMonitorRefreshTable, group.Items[index], &HwMonitorItem::Source);
    const bool isRight = index % 2 != 0;
    const bool isLast = index + 1 == group.Items.size();
    const int x = isRight ? kLeft + kColumnWidth : kLeft;
    const int width = isLast && !isRight ? kFullWidth : kColumnWidth;
    panel.Add(Label(item.Name, Area(x, top, width, kNameHeight), style::kCaption));
    panel.Add(Label(item.Value, Area(x, top + kNameHeight, width, 22), style::kBody));
    if (isRight || isLast) top += kItemHeight;
  }
  return top;
}

}  // namespace

ScreenRecord BuildHardwareMonitorPanel() {
  gNextToRefresh = 0;
  for (const HwMonitorItem& item : HwMonitorRefreshTable) TakeReading(item);

  ScreenRecord panel =
      Frame(Area(844, 95, 180, 608), Set(Attribute::RefreshPeriod, kRefreshTicks))
          .Named(Part::Panel)
          .OnRefresh(RefreshHardwareMonitorValue)
          .Holding(Picture(ImageId::MonitorIcon, At(kLeft, 11), PictureSize(18, 18)),
                   Label(StringId::HardwareMonitor, Area(34, 7, 146, 26), style::kTitle,
                         FontSize(15), style::kMiddle));
  int top = kFirstGroupTop;
  for (const MonitorGroup& group : kGroups) {
    if (top != kFirstGroupTop) {
      panel.Add(Picture(ImageId::MonitorSeparator, Area(kLeft, top + 2, 160, 1)));
      top += kGroupGap;
    }
    top = AddGroup(panel, group, top);
  }
  return panel;
}

}  // namespace qorv
