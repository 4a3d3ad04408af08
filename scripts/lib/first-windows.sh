# Sourced by fresh-run.sh and live-start.sh: $first_windows, the client's commands that get
# a fresh start past the windows that open by themselves (the day's gift-code window, then
# the message centre), for `printf '%s\n' "${first_windows[@]}" ...`.
first_windows=('await GameStart' 'await MessageCenterContentShown'
  'tap BonusExchangePanel/Container/Close' 'await CloseWindow'
  'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'await CloseWindow')
