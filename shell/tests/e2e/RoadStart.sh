# The start every road on X shares: the drive (XDrive.sh), the programs'
# steps (ErpSteps.sh) and the ledger modules' steps (LedgerSteps.sh), and
#   road_open BIN OUT   the programs' folder and the output folder taken
#                       (bin, OUT) and the road begun (road_begin);
#   road_start BIN OUT  the same, then a new account set made through the
#                       wizard and the first login (erp_new_set); the set
#                       starts in today's month, which the operators log in
#                       on: login_month (1-12).
# A road sources it from this folder and calls one of them with its
# arguments.
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$e2e/XDrive.sh"
source "$e2e/ErpSteps.sh"
source "$e2e/LedgerSteps.sh"

road_open() {
  bin=$1
  OUT=$2
  road_begin
}

road_start() {
  road_open "$1" "$2"
  login_month=$(date +%-m)
  erp_new_set "$bin"
}
