// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The refusal of a task the engines cannot take, in words.
#include "report/prepare.h"

#include "i18n/i18n.h"

namespace report {

std::string PreparationRefusal(const Preparation& p) {
  const InputCheck& k = p.check;
  const std::string totals =
      Fmt(Tr(" (availabilities {1}, capacities {2})"), {std::to_string(k.sa), std::to_string(k.sb)});
  switch (k.state) {
    case InputState::Balanced:
      return {};
    case InputState::ZeroAvailability:
      // faulty_line counts from 0, while the message names lines from 1.
      return kZeroAvailability + std::to_string(k.faulty_line + 1);
    case InputState::ZeroCapacity:
      return kZeroCapacity + std::to_string(k.faulty_line + 1);
    case InputState::ConsumersFull:
      return kConsumersFull;
    case InputState::SuppliersFull:
      return kSuppliersFull;
    case InputState::ConsumerTooLarge:
      return kConsumerTooLarge + totals;
    case InputState::SupplierTooLarge:
      return kSupplierTooLarge + totals;
    // An unbalanced task leaves the switch because its text also depends on whether a rate is
    // still needed.
    case InputState::AddConsumer:
    case InputState::AddSupplier:
      break;
  }
  // With no rate asked for, an unbalanced task yields no text, so an empty result alone does not
  // show that the task is ready; the caller tests Ready() for that.
  if (!p.needs_rate) return {};
  return Fmt(k.state == InputState::AddConsumer
                 ? Tr("the task is not balanced{1}: a fictitious consumer takes {2}")
                 : Tr("the task is not balanced{1}: a fictitious supplier takes {2}"),
             {totals, std::to_string(k.x)});
}

}  // namespace report
