# The skill figures of scripts/sweep's report lines (slurped), with $expect the levels' promises.
# Prints one block per level, the pooled figures, and a "fails:" line per figure that does not hold.
def n: (.bots | length) + 1;
def rel: if n > 1 then (.place - 1) / (n - 1) else 0 end;
def mean(f): if length == 0 then null else (map(f) | add) / length end;
def r1: if . == null then "-" else (. * 10 | round / 10 | tostring) end;
def gap: ([.bots[] | .time | numbers] | min) as $b | if $b == null then null else $b - .arrival end;
def won: .result == "win";
def promise($e): if $e == "drowned" then (.drowned // 0) >= 1 else won and (.drowned // 0) == 0 end;

. as $runs
| ($expect[0] | map({key: (.level | tostring), value: .expect}) | from_entries) as $promises
| [$runs[] | .level] | unique as $levels
| [ $levels[] as $l
    | ($runs | map(select(.level == $l))) as $at
    | ($at | map(select(.pilot == "greedy"))) as $g
    | ($at | map(select(.pilot == "cautious"))) as $c
    | ($at | map(select(.pilot == "center"))) as $z
    | ($at[0] | n) as $n
    | ($promises[$l | tostring] // {}) as $p
    | {
        level: $l, name: ($at[0].name // "?"), n: $n,
        greedyFirst: ($g | map(select(.place == 1)) | length), greedyRuns: ($g | length),
        greedyPlaces: ($g | map(.place)), greedyTimes: ($g | map(.time)),
        gaps: ($g | map(gap)),
        cautiousMean: ($c | mean(.place)), cautiousPodium: ($c | map(select(.place <= 3)) | length),
        cautiousPlaces: ($c | map(.place)),
        centerMean: ($z | mean(rel)), centerPodium: ($z | map(select(.place <= 3)) | length),
        centerPlaces: ($z | map(.place)),
        broken: [ $at[] | . as $r | select($p[$r.pilot] != null and (promise($p[$r.pilot]) | not))
                  | "\($r.pilot) seed \($r.seed): promised \($p[$r.pilot]), got \($r.result) drowned \($r.drowned)" ],
        fails: (
          [ if ($g | length) > 0 and ($g | map(select(.place == 1)) | length) < 3 then "greedy first in fewer than 3 seeds" else empty end,
            ($g[] | select((.place // 99) > 3) | "greedy seed \(.seed) placed \(.place)"),
            ($g[] | select(won and (.time < 35 or .time > 60)) | "greedy seed \(.seed) took \(.time | r1) s"),
            ($g[] | select(gap == null or (gap | fabs) > 10) | "greedy seed \(.seed): first bot \(gap | r1) s from its arrival"),
            (if ($c | length) > 0 and (($c | mean(.place)) < $n / 3 or ($c | mean(.place)) > 2 * $n / 3 + 1)
             then "cautious mean place \($c | mean(.place) | r1) outside \($n / 3 | r1)-\(2 * $n / 3 + 1 | r1)" else empty end),
            (if $l <= 2 and ($c | length) > 0 and ($c | map(select(.place <= 3)) | length) == 0
             then "cautious never on the podium" else empty end),
            (if ($z | length) > 0 and ($z | mean(rel)) < 2 / 3 then "center mean (place-1)/(N-1) \($z | mean(rel) | . * 100 | round / 100) below 0.67" else empty end),
            (if $l >= 2 then ($z[] | select(.place <= 3) | "center seed \(.seed) on the podium (\(.place))") else empty end)
          ] )
      }
    | .fails += .broken
  ] as $table
| ($runs | map(select(.pilot == "greedy"))) as $allg
| ($allg | map(select(.place == 1)) | length) as $gfirst
| ( $table[]
    | "level \(.level) \(.name) (N=\(.n)): greedy first \(.greedyFirst)/\(.greedyRuns) places \(.greedyPlaces) "
      + "time \(.greedyTimes | map(r1)) first bot \(.gaps | map(r1)) s; "
      + "cautious \(.cautiousPlaces) mean \(.cautiousMean | r1) podium \(.cautiousPodium); "
      + "center \(.centerPlaces) rel \(.centerMean | if . == null then "-" else (. * 100 | round / 100 | tostring) end)",
      (.fails[] as $f | "  fails: \($f)") ),
  "pooled: greedy first \($gfirst)/\($allg | length) (\(if ($allg | length) > 0 then $gfirst * 100 / ($allg | length) | round else 0 end) %), "
    + "cautious mean rel \($runs | map(select(.pilot == "cautious")) | mean(rel) | if . == null then "-" else (. * 100 | round / 100 | tostring) end), "
    + "center mean rel \($runs | map(select(.pilot == "center")) | mean(rel) | if . == null then "-" else (. * 100 | round / 100 | tostring) end)",
  (if ($allg | length) > 0 and $gfirst * 100 < 80 * ($allg | length) then "  fails: greedy first in under 80 % of runs" else empty end),
  ($runs[] | select(.result == "none") | "  fails: level \(.level) \(.pilot) seed \(.seed) never ended")
