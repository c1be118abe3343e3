#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shell completions of kelvane-calc offer what its --help lists: every
# subcommand, every option and every value of an option whose values --help
# names (a|b|c), in bash and fish as those shells complete a line, in zsh as
# its script names them. Each value bash offers for an option or a unit word
# is one the program takes.
# usage: completion_matches_help.sh KELVANE_CALC COMPLETION_FOLDER
set -euo pipefail
calc=$1
folder=$2
export PATH="$(dirname "$calc"):$PATH"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The command paths: "" for the program, then each subcommand, depth first.
command_paths() {
  local path=$1 sub
  echo "$path"
  # shellcheck disable=SC2086
  for sub in $(kelvane-calc $path --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z]\+\) .*/\1/p'); do
    command_paths "${path:+$path }$sub"
  done
}
subcommands() { kelvane-calc $1 --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z]\+\) .*/\1/p'; }
# Each option of the Options section as "NAMES TEXT": "-o,--output FILE".
option_lines() { kelvane-calc $1 --help | sed -n '/^Options:/,/^$/s/^  \(-[^ ]*\)\( \([^ ]*\)\)\?.*/\1 \3/p'; }

bash_offers() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _kelvane_calc
           printf "%s\n" "${COMPREPLY[@]}"' - "$folder/kelvane-calc.bash" kelvane-calc "$@"
}
fish_offers() {
  fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$folder/kelvane-calc.fish" "kelvane-calc $*" | cut -f1
}
# The zsh function, or the case of one, that completes this command path.
zsh_section() {
  local script=$folder/_kelvane-calc
  case $1 in
    "") sed -n '/^_kelvane_calc() {/,/^}/p' "$script" ;;
    "tbo between" | "tbo add") sed -n "/^ *${1#tbo })\$/,/;;/p" "$script" ;;
    *) sed -n "/^_kelvane_calc_$1() {/,/^}/p" "$script" ;;
  esac
}
has() { grep -qxF -- "$2" <<<"$1"; }

zsh -n "$folder/_kelvane-calc" || fail "zsh cannot read its completion"
bash -n "$folder/kelvane-calc.bash" || fail "bash cannot read its completion"
fish --no-config -n "$folder/kelvane-calc.fish" || fail "fish cannot read its completion"

while IFS= read -r path; do
  words=()
  [ -n "$path" ] && read -ra words <<<"$path"
  zsh_text=$(zsh_section "$path")
  [ -n "$zsh_text" ] || fail "zsh has no completion for \"kelvane-calc $path\""
  subs=$(subcommands "$path")
  if [ -n "$subs" ]; then
    bash_list=$(bash_offers "${words[@]}" "")
    fish_list=$(fish_offers "${words[@]}" "")
    for sub in $subs; do
      has "$bash_list" "$sub" || fail "bash does not offer \"$sub\" after \"kelvane-calc $path\""
      has "$fish_list" "$sub" || fail "fish does not offer \"$sub\" after \"kelvane-calc $path\""
      grep -q "[( ]$sub\\\\:" <<<"$zsh_text" || fail "zsh does not name \"$sub\" after \"kelvane-calc $path\""
    done
  fi
  bash_list=$(bash_offers "${words[@]}" -)
  fish_list=$(fish_offers "${words[@]}" -)
  while read -r names text; do
    for option in ${names//,/ }; do
      has "$bash_list" "$option" || fail "bash does not offer $option for \"kelvane-calc $path\""
      has "$fish_list" "$option" || fail "fish does not offer $option for \"kelvane-calc $path\""
      grep -qE -- "(^|[^-a-z])$option([^-a-z]|\$)" <<<"$zsh_text" ||
        fail "zsh does not name $option for \"kelvane-calc $path\""
    done
    [[ $text =~ ^[a-z0-9]+(\|[a-z0-9]+)+$ ]] || continue
    option=${names##*,}
    bash_values=$(bash_offers "${words[@]}" "$option" "")
    fish_values=$(fish_offers "${words[@]}" "$option" "")
    for value in ${text//|/ }; do
      has "$bash_values" "$value" || fail "bash does not offer $option $value"
      has "$fish_values" "$value" || fail "fish does not offer $option $value"
      grep -qE -- "$option.*[( ]$value[ )]" <<<"$zsh_text" || fail "zsh does not offer $option $value"
    done
  done < <(option_lines "$path")
done < <(command_paths "")

# What bash offers after an option that takes a value, and for a unit word,
# the program takes: each line gives the words before the one completed, and
# the program's line with @ for each value offered.
tried=0
while IFS='|' read -r before run; do
  read -ra words <<<"$before"
  values=$(bash_offers "${words[@]}" "")
  [ -n "$values" ] || fail "bash offers nothing after \"kelvane-calc $before\""
  for value in $values; do
    tried=$((tried + 1))
    read -ra line <<<"${run//@/$value}"
    kelvane-calc "${line[@]}" >/dev/null 2>&1 || fail "kelvane-calc ${line[*]} is refused"
  done
done <<'EOF'
bbc 1|bbc 1 @
cia 1|cia 1 @
cia 1 Meters --to|cia 1 @ --to @
tbo add 2000-01-01 1|tbo add 2000-01-01 1 @
brc --lock|brc --lock @
brc --audio-streams|brc --audio-streams @
brc --audio-format|brc --audio-format @
brc --audio-bitrate|brc --audio-bitrate @
brc --length-max|brc --length-max @
brc --size-max|brc --size-max @
cpg --decimals|cpg --decimals @
cpg --format|cpg --format @
EOF

[ "$failures" -eq 0 ] || exit 1
echo "PASS completions match --help ($tried values tried)"
