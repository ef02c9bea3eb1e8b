# Where the main window's controls are, in its client area (the window places
# them at fixed positions), and how a user reaches them. Sourced after session.sh.
capture_button=(45 24)
update_button=(126 24)
# The first cell under the fixed row and column of a filled grid.
first_cell=(60 81)

press() { click "$1" "$2" "$3"; }

# edit_cell <window> <rows down> <columns right> <text>: from the first
# cell, by the arrow keys, types the text into that cell and ends with Enter.
edit_cell() {
  local window=$1 down=$2 right=$3 text=$4 steps=()
  click "$window" "${first_cell[@]}"
  for ((i = 0; i < down; i++)); do steps+=(Down); done
  for ((i = 0; i < right; i++)); do steps+=(Right); done
  ((${#steps[@]} == 0)) || keys "$window" "${steps[@]}"
  type_text "$window" "$text"
  keys "$window" Return
}
