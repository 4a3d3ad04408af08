# Sourced by fresh-run.sh and live-start.sh: $first_windows, the client's commands that get
# a fresh start past the windows that open by themselves, one at a time as the start-up
# queue shows them (the message centre, then the day's gift-code window), for
# `printf '%s\n' "${first_windows[@]}" ...`.
first_windows=('await GameStart' 'await MessageCenterContentShown'
  'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'await CloseWindow'
  'tap BonusExchangePanel/Container/Close' 'await CloseWindow')
